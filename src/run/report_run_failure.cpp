#include <string>

#include "run/run_program.hpp"

namespace horalux {

std::string fileDiagnostic(std::string_view file, RunFailure failure) {
  std::string diagnostic(file);
  diagnostic += ": ";
  diagnostic += failure.message();
  return diagnostic;
}

void tellScheduler(RunContext& run, std::string_view diagnostic) {
  if (run.host.errorIsTerminal()) return;
  std::string line = "horalux: ";
  line += diagnostic;
  line += '\n';
  run.host.writeError(line);
}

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
    run.host.writeOutput("\r\n" + report + "\r\n");
  }
  tellScheduler(run, diagnostic);
  return ExitFailureReport;
}

int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure) {
  const std::string line = "horalux: " + fileDiagnostic(page, failure);
  if (run.host.errorIsTerminal()) {
    // The screen stands on that terminal: a line written beside it would be drawn over.
    run.console.showLine("");
    run.console.showLine(line);
    run.console.present();
  } else {
    run.console.present();
    run.host.writeError(line + '\n');
  }
  return ExitFailureReport;
}

}  // namespace horalux
