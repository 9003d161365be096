#pragma once
#include <string_view>

#include "run/command_line.hpp"
#include "run/run_context.hpp"

namespace horalux {

// The whole run, from reading the settings to writing the bulletins (and the page a request names);
// the one place where a failure becomes an outcome. A dry run and the setup go to their own
// front ends below. Returns the exit status.
[[nodiscard]] int runProgram(RunContext& run, const RunRequest& request = {});

// --setup: the four questions, and the settings file written; no run.
[[nodiscard]] int runSetup(RunContext& run);

// The four questions, then the settings file written in one piece: ExitNormal, or the status of
// the failure report (an end of input leaves the former file as it was). Before the diagnostic of
// an end of input, whyUnread, when given, says why the file could not be read.
[[nodiscard]] int setUpSettings(RunContext& run, std::string_view whyUnread = {});

// --dry-run: the bulletin the run would write, on standard output; nothing written. With --html
// FILE the page is made and its writer's checks are made too.
[[nodiscard]] int runDryRun(RunContext& run, const RunRequest& request = {});

}  // namespace horalux
