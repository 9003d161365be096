#include "run/diagnostics.hpp"

#include <string>
#include <utility>

#include "console/host_terminal.hpp"
#include "files/file_failure.hpp"
#include "scan/scan_caller_log.hpp"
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

void writeDiagnostic(RunContext& run, std::string_view diagnostic) {
  std::string line = "horalux: ";
  line += diagnostic;
  line += '\n';
  if (run.host.errorIsTerminal() && !run.screenGivenBack) {
    run.deferredDiagnostics += line;
  } else {
    run.host.writeError(line);
  }
}

void giveScreenBack(RunContext& run) {
  if (run.screenGivenBack) return;
  // Without a line to follow, the terminal is left exactly as the screen left it.
  run.console.endScreen(!run.deferredDiagnostics.empty());
  run.screenGivenBack = true;
  if (!run.deferredDiagnostics.empty()) run.host.writeError(std::exchange(run.deferredDiagnostics, {}));
}

// As it was opened (only an over-long work directory has no name to open).
std::string callerLogFile(const Settings& settings) {
  return reportedFileName(settings.workDirectory + std::string(CallerLogName));
}

// A host path in the settings is the likeliest mistake of a new operator, so the line says how
// names are read.
std::string logOpeningDiagnostic(const Settings& settings, RunFailure failure) {
  std::string diagnostic = fileDiagnostic(callerLogFile(settings), failure);
  if (holdsHostPath(settings.workDirectory)) diagnostic += HostPathHint;
  return diagnostic;
}

std::string pageOverBoardFileDiagnostic(std::string_view page, std::string_view boardFile) {
  return diagnosticTextOfHost(page) + ": is the board's " + diagnosticTextOfCp437(boardFile) +
         ", which the page would replace";
}

std::string noCallDiagnostic(std::string_view logFile) {
  return "no call was counted in " + diagnosticTextOfCp437(logFile);
}

std::string unreadSettingsReason(const SettingsUnread& unread) {
  return std::string(unread.reason()) + hostWordsAfter(unread.failure);
}

std::string keyboardModeDiagnostic(RunFailure failure) {
  return std::string(keyboardDeviceName()) + ": cannot set the keyboard's mode: " + failure.hostWords();
}

std::string warningDiagnostic(std::string_view file, std::string_view text) {
  return diagnosticTextOfCp437(file) + ": warning: " + std::string(text);
}

std::string outputDiagnostic(int error) { return "standard output: " + hostErrorWords(error); }

std::string outOfMemoryDiagnostic(std::string_view step) { return "out of memory in " + std::string(step); }

}  // namespace horalux
