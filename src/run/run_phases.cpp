#include "run/run_phases.hpp"

#include <utility>

#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "run/diagnostics.hpp"
#include "run/log_warnings.hpp"
#include "scan/scan_caller_log.hpp"
#include "text/text_ops.hpp"

namespace horalux {

namespace {

// The caller log of the settings in slot 1. Any failure, a name that cannot even be formed
// included, means no log.
Result<TextReader*> openCallerLog(FileSlots& files, const Settings& settings) {
  auto logName = joinTexts(settings.workDirectory, CallerLogName);
  return logName ? files.openReader(*logName) : std::unexpected(logName.error());
}

std::unexpected<FailedPhase> failed(Phase phase, std::string_view step, RunFailure failure, std::string diagnostic) {
  return std::unexpected(
      FailedPhase{.phase = phase, .step = step, .failure = failure, .diagnostic = std::move(diagnostic)});
}

}  // namespace

std::expected<PhasesMade, FailedPhase> runPhases(RunContext& run) {
  auto settings = readSettings(run.files);
  run.files.discardAll();
  if (!settings) {
    const std::string_view why = settings.error().reason();
    auto phase = failed(Phase::Settings, "readSettings", settings.error().failure,
                        reportedFileName(SettingsFileName) + ": " + std::string(why));
    phase.error().whyUnread = why;
    return phase;
  }

  showTitle(run.console);
  // The title stands on the terminal before the log is opened: a log on a slow or remote file
  // system may keep the first progress line waiting.
  run.console.present();

  auto log = openCallerLog(run.files, *settings);
  if (!log) {
    auto phase = failed(Phase::LogOpening, "openCallerLog", log.error(), logOpeningDiagnostic(*settings, log.error()));
    phase.error().status = logMissingStatus(log.error());
    phase.error().settings = std::move(*settings);
    return phase;
  }
  std::string logFile = callerLogFile(*settings);

  CallerLineProgress progress(run.console);
  auto tally = scanCallerLog(**log, run.clock, progress);
  if (tally) warnAboutLog(run, logFile, *tally, **log);
  run.files.discardAll();  // the caller log: a reader has nothing to finish
  if (!tally) return failed(Phase::Scan, "scanCallerLog", tally.error(), fileDiagnostic(logFile, tally.error()));

  // The scaling fails only on a total of no call: its share of each hour is then 0 / 0.
  auto scale = scaleChart(*tally);
  if (!scale) return failed(Phase::Scaling, "scaleChart", scale.error(), noCallDiagnostic(logFile));

  return PhasesMade{std::move(*settings), std::move(logFile), std::move(*tally), *scale};
}

int logMissingStatus(RunFailure failure) noexcept {
  const bool logAbsent = failure.kind == FailureKind::FileNotFound && failure.cause == FailureCause::Absent;
  return logAbsent ? ExitNormal : ExitFailureReport;
}

}  // namespace horalux
