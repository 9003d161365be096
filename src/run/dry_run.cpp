#include <optional>
#include <string>

#include "bulletin/bulletin_text.hpp"
#include "bulletin/chart_scale.hpp"
#include "bulletin/write_bulletins.hpp"
#include "bulletin/write_html_page.hpp"
#include "run/bulletin_preview.hpp"
#include "run/log_warnings.hpp"
#include "run/run_program.hpp"
#include "scan/scan_caller_log.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

// The dry run shows no progress line.
struct NoProgress {
  void callerNumber(Real) {}
  void scanEnded() {}
};

}  // namespace

// The run's phases without the questions, the screen or a file written; each outcome gives the
// run's diagnostics and its status. The bulletin the run would write is the one output, the page
// of --html FILE made and checked but not written.
int runDryRun(RunContext& run, const RunRequest& request) {
  giveScreenBack(run);  // there is no screen: every line for standard error goes at once

  auto settings = readSettings(run.files);
  run.files.discardAll();
  if (!settings) {
    tellScheduler(run, reportedFileName(SettingsFileName) + ": " + unreadSettingsReason(settings.error()));
    tellScheduler(run, "a run would ask the first-run questions (no settings file was written)");
    return ExitFailureReport;
  }

  auto log = openCallerLog(run.files, *settings);
  const std::string logFile = callerLogFile(*settings);
  if (!log) {
    tellScheduler(run, logOpeningDiagnostic(*settings, log.error()));
    return logMissingStatus(log.error());
  }
  NoProgress progress;
  auto tally = scanCallerLog(**log, run.clock, progress);
  if (tally) warnAboutLog(run, logFile, *tally, **log);
  run.files.discardAll();
  if (!tally) {
    tellScheduler(run, fileDiagnostic(logFile, tally.error()));
    return ExitFailureReport;
  }

  auto scale = scaleChart(*tally);
  if (!scale) {
    tellScheduler(run, noCallDiagnostic(logFile));
    return ExitFailureReport;
  }
  if (auto checked = checkBulletins(run.files, *settings); !checked) {
    const auto& [failure, file] = checked.error();
    tellScheduler(run, fileDiagnostic(file, failure));
    return ExitFailureReport;
  }

  // At a terminal the coloured bulletin shows as the board's callers see it.
  const auto form = run.host.outputIsTerminal() ? BulletinForm::Coloured : BulletinForm::Plain;
  // The bulletin is the dry run's one product: not written, it is a failure.
  if (const int error = run.host.writeOutput(bulletinPreview(bulletinText(*tally, *scale, form))); error != 0) {
    tellScheduler(run, outputDiagnostic(error));
    return ExitFailureReport;
  }
  // The run writes the page once the bulletins are written, and its failure leaves them so: the
  // bulletin above stands, and the status is the run's.
  if (request.htmlPage) {
    std::optional<std::string> boardFile;
    const auto mayReplace = [&](const FileIdentity& file) { return !(boardFile = boardFileOf(run, *settings, file)); };
    if (auto page = checkHtmlPage(*request.htmlPage, settings->boardName, *tally, *scale, run.clock.now(), mayReplace);
        !page) {
      if (page.error().cause != FailureCause::KeptFile || !boardFile) {
        return reportPageFailure(run, *request.htmlPage, page.error());
      }
      tellScheduler(run, pageOverBoardFileDiagnostic(*request.htmlPage, *boardFile));
      return ExitFailureReport;
    }
  }
  return ExitNormal;
}

}  // namespace horalux
