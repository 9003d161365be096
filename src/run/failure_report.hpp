#pragma once
// The run's failure report, and the page's failure.
#include <optional>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "run/run_context.hpp"

namespace horalux {

// The run's failure report: CR LF, the message, " in " and the step that failed, CR LF; through
// the screen when standard output is the terminal, with "Hit any key to return to system" and
// the pause when standard input is the terminal too. Then the diagnostic for a scheduler (see
// writeDiagnostic). Every file is closed, none finished. Returns the exit status for it.
[[nodiscard]] int reportRunFailure(RunContext& run, RunFailure failure, std::string_view step,
                                   std::string_view diagnostic);

// An allocation failed in step: the failure report "Out of memory in <step>" and its diagnostic.
[[nodiscard]] int reportOutOfMemory(RunContext& run, std::string_view step);

// The web page could not be written (the bulletins are), or in a dry run would not be: the
// page's diagnostic on standard error (see writeDiagnostic), which names the board file it would
// have replaced where the writer's check refused it as one (boardFile); no failure report.
// Returns the exit status for it.
[[nodiscard]] int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure,
                                    const std::optional<std::string>& boardFile);

}  // namespace horalux
