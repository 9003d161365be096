#include <string>
#include <utility>

#include "run/run_program.hpp"
#include "text/diagnostic_text.hpp"

namespace horalux {

namespace {

// "<name>: <reason>", the name already in its shown form.
std::string failureDiagnostic(std::string shownName, RunFailure failure) {
  shownName += ": ";
  shownName += failure.reason();
  shownName += hostWordsAfter(failure);
  return shownName;
}

}  // namespace

std::string hostWordsAfter(RunFailure failure) {
  // An I/O error's reason is already the host's own word for it.
  if (failure.hostError == 0 || failure.cause == FailureCause::IoError) return {};
  return " (" + failure.hostWords() + ")";
}

std::string fileDiagnostic(std::string_view file, RunFailure failure) {
  return failureDiagnostic(diagnosticTextOfCp437(file), failure);
}

std::string pageDiagnostic(std::string_view page, RunFailure failure) {
  return failureDiagnostic(diagnosticTextOfHost(page), failure);
}

void tellScheduler(RunContext& run, std::string_view diagnostic) {
  std::string line = "horalux: ";
  line += diagnostic;
  line += '\n';
  if (run.host.errorIsTerminal() && !run.screenGivenBack) {
    run.heldErrors += line;
  } else {
    run.host.writeError(line);
  }
}

void giveScreenBack(RunContext& run) {
  if (run.screenGivenBack) return;
  // Without a line to follow, the terminal is left exactly as the screen left it.
  run.console.endScreen(!run.heldErrors.empty());
  run.screenGivenBack = true;
  if (!run.heldErrors.empty()) run.host.writeError(std::exchange(run.heldErrors, {}));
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
    (void)run.host.writeOutput("\r\n" + report + "\r\n");  // the status tells it all the same
  }
  tellScheduler(run, diagnostic);
  return ExitFailureReport;
}

int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure) {
  // On standard error's terminal the line waits below the screen, as every diagnostic does.
  run.console.present();
  tellScheduler(run, pageDiagnostic(page, failure));
  return ExitFailureReport;
}

}  // namespace horalux
