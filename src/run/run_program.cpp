#include "run/run_program.hpp"

#include <optional>
#include <string>
#include <vector>

#include "bulletin/chart_scale.hpp"
#include "bulletin/write_bulletins.hpp"
#include "bulletin/write_html_page.hpp"
#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "run/log_warnings.hpp"
#include "scan/scan_caller_log.hpp"
#include "settings/settings.hpp"
#include "text/diagnostic_text.hpp"
#include "text/text_ops.hpp"

namespace horalux {

namespace {

// Settings phase and first-run setup: a settings file that cannot be read in any way leads to
// the questions, the file is written and the run starts over by reading it again. The answers
// reach the run only through the file.
std::expected<Settings, int> settleSettings(RunContext& run) {
  for (;;) {
    auto settings = readSettings(run.files);
    if (settings) return *settings;
    run.files.discardAll();
    // An end of input at the questions first tells why the file could not be read.
    if (const int status = setUpSettings(run, unreadSettingsReason(settings.error())); status != ExitNormal) {
      return std::unexpected(status);
    }
    run.files.discardAll();
  }
}

// The missing-log message on the screen; without a terminal nothing is drawn, so it goes as one
// line to standard output, where a scheduler keeps what a run said.
void reportLogMissing(RunContext& run, std::string_view workDirectory, std::string_view diagnostic) {
  showLogMissing(run.console, workDirectory);
  run.console.present();
  if (!run.host.outputIsTerminal()) (void)run.host.writeOutput(logMissingLine(workDirectory) + "\r\n");
  tellScheduler(run, diagnostic);
}

int runSequence(RunContext& run, const RunRequest& request) {
  auto settings = settleSettings(run);
  if (!settings) return settings.error();

  showTitle(run.console);
  // The title stands on the terminal before the log is opened: a log on a slow or remote file
  // system may keep the first progress line waiting.
  run.console.present();

  auto log = openCallerLog(run.files, *settings);
  const auto logFile = [&] { return callerLogFile(*settings); };
  if (!log) {
    reportLogMissing(run, settings->workDirectory, logOpeningDiagnostic(*settings, log.error()));
    return logMissingStatus(log.error());
  }

  CallerLineProgress progress(run.console);
  auto tally = scanCallerLog(**log, run.clock, progress);
  if (tally) warnAboutLog(run, logFile(), *tally, **log);
  run.files.discardAll();  // the caller log: a reader has nothing to finish
  if (!tally) return reportRunFailure(run, tally.error(), "scanCallerLog", fileDiagnostic(logFile(), tally.error()));

  // The scaling fails only on a total of no call: its share of each hour is then 0 / 0.
  auto scale = scaleChart(*tally);
  if (!scale) return reportRunFailure(run, scale.error(), "scaleChart", noCallDiagnostic(logFile()));

  if (auto written = writeBulletins(run.files, *settings, *tally, *scale); !written) {
    const auto& [failure, file] = written.error();
    return reportRunFailure(run, failure, "writeBulletins", fileDiagnostic(file, failure));
  }
  if (request.htmlPage) {
    // The page's writer asks, of the very file it would replace, as it opens and before its rename.
    std::optional<std::string> boardFile;
    const auto mayReplace = [&](const FileIdentity& file) { return !(boardFile = boardFileOf(run, *settings, file)); };
    if (auto page = writeHtmlPage(*request.htmlPage, settings->boardName, *tally, *scale, run.clock.now(), mayReplace);
        !page) {
      if (page.error().cause != FailureCause::KeptFile || !boardFile) {
        return reportPageFailure(run, *request.htmlPage, page.error());
      }
      run.console.present();
      tellScheduler(run, pageOverBoardFileDiagnostic(*request.htmlPage, *boardFile));
      return ExitFailureReport;
    }
  }
  run.console.present();
  return ExitNormal;
}

}  // namespace

// The page is written where the operator points, and a slip of the hand (or a link changed
// meanwhile) must not put it over the caller log, the settings or a bulletin.
std::optional<std::string> boardFileOf(RunContext& run, const Settings& settings, const FileIdentity& identity) {
  std::vector<std::string> names{std::string(SettingsFileName), settings.workDirectory + std::string(CallerLogName)};
  for (auto& bulletin : bulletinFileNames(settings)) names.push_back(std::move(bulletin));
  for (const auto& name : names) {
    if (run.files.namesFile(name, identity)) return reportedFileName(name);
  }
  return std::nullopt;
}

std::string pageOverBoardFileDiagnostic(std::string_view page, std::string_view boardFile) {
  return diagnosticTextOfHost(page) + ": is the board's " + diagnosticTextOfCp437(boardFile) +
         ", which the page would replace";
}

Result<TextReader*> openCallerLog(FileSlots& files, const Settings& settings) {
  // Any failure, a name that cannot even be formed included, means no log.
  auto logName = joinTexts(settings.workDirectory, CallerLogName);
  return logName ? files.openReader(*logName) : std::unexpected(logName.error());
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

std::string noCallDiagnostic(std::string_view logFile) {
  return "no call was counted in " + diagnosticTextOfCp437(logFile);
}

std::string unreadSettingsReason(const SettingsUnread& unread) {
  return std::string(unread.reason()) + hostWordsAfter(unread.failure);
}

int logMissingStatus(RunFailure failure) noexcept {
  return failure.cause == FailureCause::Absent ? ExitNormal : ExitFailureReport;
}

int runProgram(RunContext& run, const RunRequest& request) {
  const int status = [&] {
    switch (request.mode) {
      case RunMode::Setup: return runSetup(run);
      case RunMode::DryRun: return runDryRun(run, request);
      case RunMode::Run: break;
    }
    return runSequence(run, request);
  }();
  // Whatever the sequence, the lines held for standard error go out once the screen is gone.
  giveScreenBack(run);
  return status;
}

}  // namespace horalux
