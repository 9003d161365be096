#include "run/diagnostics.hpp"

#include <string>
#include <system_error>
#include <utility>

#include "files/file_failure.hpp"
#include "scan/scan_caller_log.hpp"

namespace horalux {

std::string fileDiagnostic(std::string_view file, RunFailure failure) {
  std::string diagnostic(file);
  diagnostic += ": ";
  diagnostic += failure.reason();
  return diagnostic;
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

// As it was opened (only an over-long work directory has no name to open).
std::string callerLogFile(const Settings& settings) {
  return reportedFileName(settings.workDirectory + std::string(CallerLogName));
}

// A host path in the settings is the likeliest mistake of a new operator, so the line says how
// names are read.
std::string logOpeningDiagnostic(const Settings& settings, RunFailure failure) {
  std::string diagnostic = fileDiagnostic(callerLogFile(settings), failure);
  if (settings.workDirectory.find('/') != std::string::npos) {
    diagnostic += " (the settings hold DOS names, and the directory horalux starts in is C:\\)";
  }
  return diagnostic;
}

std::string pageOverBoardFileDiagnostic(std::string_view page, std::string_view boardFile) {
  return std::string(page) + ": is the board's " + std::string(boardFile) + ", which the page would replace";
}

std::string noCallDiagnostic(std::string_view logFile) { return "no call was counted in " + std::string(logFile); }

std::string keyboardModeDiagnostic(RunFailure failure) {
  return "/dev/tty: cannot set the keyboard's mode: " + std::generic_category().message(failure.hostError);
}

std::string outOfMemoryDiagnostic(std::string_view step) { return "out of memory in " + std::string(step); }

}  // namespace horalux
