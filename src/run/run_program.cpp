#include "run/run_program.hpp"

#include <string>

#include "bulletin/chart_scale.hpp"
#include "bulletin/write_bulletins.hpp"
#include "bulletin/write_html_page.hpp"
#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "scan/scan_caller_log.hpp"
#include "settings/settings.hpp"
#include "text/text_ops.hpp"

namespace horalux {

namespace {

// Settings phase and first-run setup: a settings file that cannot be read in any way leads to
// the questions, the file is written and the run starts over by reading it again. The answers
// reach the run only through the file.
std::expected<Settings, int> settleSettings(RunContext& run) {
  for (;;) {
    if (auto settings = readSettings(run.files)) return *settings;
    run.files.discardAll();

    // The questions stand for the settings file that could not be read, so their end of input
    // names it.
    auto asked = askSettings(run.console);
    if (!asked) {
      const auto diagnostic = fileDiagnostic(reportedFileName(SettingsFileName), asked.error());
      return std::unexpected(reportRunFailure(run, asked.error(), "askSettings", diagnostic));
    }
    if (auto written = writeSettings(run.files, *asked); !written) {
      const auto& [failure, file] = written.error();
      return std::unexpected(reportRunFailure(run, failure, "writeSettings", fileDiagnostic(file, failure)));
    }
    run.files.discardAll();
  }
}

// The missing-log message on the screen; without a terminal nothing is drawn, so it goes as one
// line to standard output, where a scheduler keeps what a run said. (The screen writes its three
// parts one by one: each that does not fit the row moves to the next, so no single text serves
// both.)
void reportLogMissing(RunContext& run, std::string_view workDirectory, std::string_view diagnostic) {
  showLogMissing(run.console, workDirectory);
  run.console.present();
  if (!run.host.outputIsTerminal()) {
    std::string line(LogMissingOpening);
    line += workDirectory;
    line += LogMissingClosing;
    line += "\r\n";
    run.host.writeOutput(line);
  }
  tellScheduler(run, diagnostic);
}

}  // namespace

int runProgram(RunContext& run, const RunRequest& request) {
  switch (request.mode) {
    case RunMode::Setup: return runSetup(run);
    case RunMode::DryRun: return runDryRun(run);
    case RunMode::Run: break;
  }
  auto settings = settleSettings(run);
  if (!settings) return settings.error();

  showTitle(run.console);
  // The title stands on the terminal before the log is opened: a log on a slow or remote file
  // system may keep the first progress line waiting.
  run.console.present();

  // Log opening: any failure, a name that cannot even be formed included, means no log.
  auto logName = joinTexts(settings->workDirectory, CallerLogName);
  auto log = logName ? run.files.openReader(*logName) : std::unexpected(logName.error());
  // Named in the diagnostics as it was opened (only an over-long work directory has no logName).
  const auto logFile = [&] { return reportedFileName(settings->workDirectory + std::string(CallerLogName)); };
  if (!log) {
    reportLogMissing(run, settings->workDirectory, fileDiagnostic(logFile(), log.error()));
    return ExitNormal;
  }

  CallerLineProgress progress(run.console);
  auto tally = scanCallerLog(**log, run.clock, progress);
  run.files.discardAll();  // the caller log: a reader has nothing to finish
  if (!tally) return reportRunFailure(run, tally.error(), "scanCallerLog", fileDiagnostic(logFile(), tally.error()));

  // The scaling fails only on a total of no call: its share of each hour is then 0 / 0.
  auto scale = scaleChart(*tally);
  if (!scale) return reportRunFailure(run, scale.error(), "scaleChart", "no call was counted in " + logFile());

  if (auto written = writeBulletins(run.files, *settings, *tally, *scale); !written) {
    const auto& [failure, file] = written.error();
    return reportRunFailure(run, failure, "writeBulletins", fileDiagnostic(file, failure));
  }
  if (request.htmlPage) {
    if (auto page = writeHtmlPage(*request.htmlPage, settings->boardName, *tally, *scale, run.clock.now()); !page) {
      return reportPageFailure(run, *request.htmlPage, page.error());
    }
  }
  run.console.present();
  return ExitNormal;
}

}  // namespace horalux
