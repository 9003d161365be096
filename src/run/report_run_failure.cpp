#include <string>

#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"

namespace horalux {

int reportRunFailure(RunContext& run, RunFailure failure, std::string_view step, std::string_view diagnostic) {
  run.files.discardAll();

  std::string report(failure.message());
  report += " in ";
  report += step;

  if (run.host.outputIsTerminal()) {
    // Standard output is the screen: the report continues from the screen's cursor.
    run.console.showLine("");
    run.console.showLine(report);
    if (run.host.inputIsTerminal()) {
      run.console.showLine("");
      run.console.showText("Hit any key to return to system");
      run.console.present();
      run.host.pause();
      run.console.showLine("");
    }
    run.console.present();
  } else {
    run.console.present();
    (void)run.host.writeOutput("\r\n" + report + "\r\n");  // the status says it all the same
  }
  writeDiagnostic(run, diagnostic);
  return ExitFailureReport;
}

int reportOutOfMemory(RunContext& run, std::string_view step) {
  return reportRunFailure(run, RunFailure{FailureKind::OutOfMemory}, step, outOfMemoryDiagnostic(step));
}

int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure,
                      const std::optional<std::string>& boardFile) {
  // On standard error's terminal the line waits below the screen, as every diagnostic does.
  run.console.present();
  const bool overBoardFile = failure.cause == FailureCause::KeptFile && boardFile;
  writeDiagnostic(run, overBoardFile ? pageOverBoardFileDiagnostic(page, *boardFile) : pageDiagnostic(page, failure));
  return ExitFailureReport;
}

}  // namespace horalux
