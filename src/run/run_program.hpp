#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "failure/run_failure.hpp"
#include "files/file_slots.hpp"
#include "files/file_target.hpp"
#include "run/command_line.hpp"
#include "run/run_host.hpp"
#include "settings/settings.hpp"
#include "text/clock.hpp"

namespace horalux {

inline constexpr int ExitNormal = 0;
inline constexpr int ExitFailureReport = 1;

struct RunContext {
  TextConsole& console;
  FileSlots& files;
  const Clock& clock;
  RunHost& host;
  // The lines for standard error that wait for the screen's end (see tellScheduler).
  std::string heldErrors{};
  bool screenGivenBack = false;
};

// The whole run, from reading the settings to writing the bulletins (and the page a request names);
// the one place where a failure becomes an outcome. A dry run and the setup go to their own
// sequences below. Returns the exit status.
[[nodiscard]] int runProgram(RunContext& run, const RunRequest& request = {});

// --setup: the four questions, and the settings file written; no run.
[[nodiscard]] int runSetup(RunContext& run);

// The four questions, then the settings file written in one piece: ExitNormal, or the status of
// the failure report (an end of input, or a piped answer not taken, leaves the former file as it
// was). Before the diagnostic of an end of input, whyUnread, when given, says why the file could
// not be read. With current settings (--setup over a readable file) the questions start from
// them (askSettingsAgain), and a directory not there is a warning on standard error.
[[nodiscard]] int setUpSettings(RunContext& run, std::string_view whyUnread = {}, const Settings* current = nullptr);

// --dry-run: the bulletin the run would write, on standard output; nothing written. With --html
// FILE the page is made and its writer's checks are made too.
[[nodiscard]] int runDryRun(RunContext& run, const RunRequest& request = {});

// The run's failure report: CR LF, the message, " in " and the step that failed, CR LF; through
// the screen when standard output is the terminal, with "Hit any key to return to system" and
// the pause when standard input is the terminal too. Then the diagnostic for a scheduler (see
// tellScheduler). Every file is closed, none finished. Returns the exit status for it.
[[nodiscard]] int reportRunFailure(RunContext& run, RunFailure failure, std::string_view step,
                                   std::string_view diagnostic);

// The web page could not be written (the bulletins are): "horalux: <page>: <message>" on
// standard error (see tellScheduler); no failure report.
// Returns the exit status for it.
[[nodiscard]] int reportPageFailure(RunContext& run, std::string_view page, RunFailure failure);

// "horalux: " and the diagnostic, LF, on standard error, for the sysop and for a scheduler's mail
// or journal, which never see the screen. Example diagnostic: "C:\SF\DISPLAY\HOURS.BBS: Path not
// found". When standard error is a terminal the screen may be shown there, so the line waits
// until the screen has been given back (giveScreenBack); otherwise it goes at once.
void tellScheduler(RunContext& run, std::string_view diagnostic);

// The screen's end: the console gives the terminal back, and the lines held for standard error
// follow below the last row the screen used. Whatever is told after goes out at once.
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

// The log's opening, shared by the run and the dry run: the caller log of the settings in slot 1,
// its name as the diagnostics give it, and the line that tells why it could not be opened.
[[nodiscard]] Result<TextReader*> openCallerLog(FileSlots& files, const Settings& settings);
[[nodiscard]] std::string callerLogFile(const Settings& settings);
[[nodiscard]] std::string logOpeningDiagnostic(const Settings& settings, RunFailure failure);
// Why the settings file could not be read, as a diagnostic gives it after the file's name.
[[nodiscard]] std::string unreadSettingsReason(const SettingsUnread& unread);
// The board's own file (the settings file, the caller log, a bulletin) that is the file of this
// identity, in its complete DOS form; none otherwise. The --html page's writer, and the dry run's
// check of it, refuse to replace it.
[[nodiscard]] std::optional<std::string> boardFileOf(RunContext& run, const Settings& settings,
                                                     const FileIdentity& identity);
// "<page>: is the board's <board file>, which the page would replace".
[[nodiscard]] std::string pageOverBoardFileDiagnostic(std::string_view page, std::string_view boardFile);
// A log in which the scan counted no call (the scaling's failure): "no call was counted in <log>".
[[nodiscard]] std::string noCallDiagnostic(std::string_view logFile);

// The status after the missing-log message: 0 only when the log is not there (the lookup on drive
// C: met ENOENT, for the file or a directory of its path), a board with no calls yet; 1 when it
// is there but cannot be read, or its name is wrong.
[[nodiscard]] int logMissingStatus(RunFailure failure) noexcept;

}  // namespace horalux
