#pragma once
#include <string_view>

#include "run/command_line.hpp"
#include "run/run_context.hpp"
#include "settings/settings.hpp"

namespace horalux {

// The whole run, from reading the settings to writing the bulletins (and the page a request names);
// the one place where a failure becomes an outcome. A dry run and the setup go to their own
// front ends below. Returns the exit status.
[[nodiscard]] int runProgram(RunContext& run, const RunRequest& request = {});

// --setup: the four questions, and the settings file written; no run.
[[nodiscard]] int runSetup(RunContext& run);

// The four questions, then the settings file written in one piece: ExitNormal, or the status of
// the failure report (an end of input, or a piped answer not taken, leaves the former file as it
// was). Before the diagnostic of an end of input, whyUnread, when given, says why the file could
// not be read. With current settings (--setup over a readable file) the questions start from
// them (askSettingsAgain), and a directory not there is a warning on standard error.
[[nodiscard]] int setUpSettings(RunContext& run, std::string_view whyUnread = {}, const Settings* current = nullptr);

// --dry-run: the bulletin the run would write, on standard output; nothing written. With --html
// FILE the page is made and its writer's checks are made too.
[[nodiscard]] int runDryRun(RunContext& run, const RunRequest& request = {});

}  // namespace horalux
