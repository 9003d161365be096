#pragma once
// The run's failure report, and the page's failure.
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

// The web page could not be written (the bulletins are): "horalux: <page>: <message>" on
// standard error (see writeDiagnostic); no failure report.
// Returns the exit status for it.
[[nodiscard]] int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure);

}  // namespace horalux
