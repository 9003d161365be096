#pragma once
#include <string_view>

#include "console/text_console.hpp"
#include "failure/run_failure.hpp"
#include "files/file_slots.hpp"
#include "run/command_line.hpp"
#include "run/run_host.hpp"
#include "text/clock.hpp"

namespace horalux {

inline constexpr int ExitNormal = 0;
inline constexpr int ExitFailureReport = 1;

struct RunContext {
  TextConsole& console;
  FileSlots& files;
  const Clock& clock;
  RunHost& host;
};

// The whole run, from reading the settings to writing the bulletins (and the page a request names);
// the one place where a failure becomes an outcome. A dry run and the setup go to their own
// sequences below. Returns the exit status.
[[nodiscard]] int runProgram(RunContext& run, const RunRequest& request = {});

// --setup: the four questions, and the settings file written; no run.
[[nodiscard]] int runSetup(RunContext& run);

// --dry-run: the bulletin the run would write, on standard output; nothing written.
[[nodiscard]] int runDryRun(RunContext& run);

// The run's failure report: CR LF, the message, " in " and the step that failed, CR LF; through
// the screen when standard output is the terminal, with "Hit any key to return to system" and
// the pause when standard input is the terminal too. Then the diagnostic for a scheduler (see
// tellScheduler). Every file is closed, none finished. Returns the exit status for it.
[[nodiscard]] int reportRunFailure(RunContext& run, RunFailure failure, std::string_view step,
                                   std::string_view diagnostic);

// The web page could not be written (the bulletins are): "horalux: <page>: <message>" on
// standard error, or through the screen when standard error is the terminal; no failure report.
// Returns the exit status for it.
[[nodiscard]] int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure);

// "horalux: " and the diagnostic, LF, on standard error when that is not the terminal: for a
// scheduler's mail or journal, which never see the screen. Example diagnostic:
// "C:\SF\DISPLAY\HOURS.BBS: Path not found".
void tellScheduler(RunContext& run, std::string_view diagnostic);

// The diagnostic that names the file a failure was met on: "<file>: <message>".
[[nodiscard]] std::string fileDiagnostic(std::string_view file, RunFailure failure);

}  // namespace horalux
