#pragma once
// The diagnostic lines on standard error, and the texts they are made of.
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "run/run_context.hpp"
#include "settings/settings.hpp"

namespace horalux {

// "horalux: " and the diagnostic, LF, on standard error, for the sysop and for a scheduler's mail
// or journal, which never see the screen. Example diagnostic: "C:\SF\DISPLAY\HOURS.BBS: Path not
// found". When standard error is a terminal the screen may be shown there, so the line waits
// until the screen has been given back (giveScreenBack); otherwise it goes at once.
void writeDiagnostic(RunContext& run, std::string_view diagnostic);

// The screen's end: the console gives the terminal back, and the diagnostics deferred for standard
// error follow below the last row the screen used. Whatever is written after goes out at once.
void giveScreenBack(RunContext& run);

// The diagnostic that names the file a failure was met on: "<file>: <reason>" (the message, or
// "not a plain file"), then the host's words where a system call's error caused it:
// "C:\SF\WORK\CALLERS.LOG: Path/File access error (Permission denied)". The file is a DOS name
// (code page 437); the page's is a host path. Each is shown as diagnosticTextOfCp437 or
// diagnosticTextOfHost makes it, so that no byte of it can drive a terminal.
[[nodiscard]] std::string fileDiagnostic(std::string_view file, RunFailure failure);
[[nodiscard]] std::string pageDiagnostic(std::string_view page, RunFailure failure);
// " (<the host's words>)" for a failure a system call's error caused, else nothing.
[[nodiscard]] std::string hostWordsAfter(RunFailure failure);
// A warning about a board file or directory (a DOS name): "<file>: warning: <text>".
[[nodiscard]] std::string warningDiagnostic(std::string_view file, std::string_view text);
// The line that reports a failed write to standard output (the code RunHost::writeOutput gave):
// "standard output: Broken pipe". Standard output is the host's, no file of the board: the
// host's words.
[[nodiscard]] std::string outputDiagnostic(int error);
// Why the settings file could not be read, as a diagnostic gives it after the file's name.
[[nodiscard]] std::string unreadSettingsReason(const SettingsUnread& unread);

// The caller log of the settings as the diagnostics name it, and the line that says why it could
// not be opened.
[[nodiscard]] std::string callerLogFile(const Settings& settings);
[[nodiscard]] std::string logOpeningDiagnostic(const Settings& settings, RunFailure failure);
// "<page>: is the board's <board file>, which the page would replace".
[[nodiscard]] std::string pageOverBoardFileDiagnostic(std::string_view page, std::string_view boardFile);
// A log in which the scan counted no call (the scaling's failure): "no call was counted in <log>".
[[nodiscard]] std::string noCallDiagnostic(std::string_view logFile);
// The keyboard's terminal refused its modes: "/dev/tty: cannot set the keyboard's mode: <the host's
// words>".
[[nodiscard]] std::string keyboardModeDiagnostic(RunFailure failure);
// A step that met the end of memory: "out of memory in <step>".
[[nodiscard]] std::string outOfMemoryDiagnostic(std::string_view step);

}  // namespace horalux
