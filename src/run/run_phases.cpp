#include "run/run_phases.hpp"

#include <new>
#include <utility>
#include <vector>

#include "bulletin/write_bulletins.hpp"
#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "run/diagnostics.hpp"
#include "run/log_warnings.hpp"
#include "run/signal_handlers.hpp"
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

std::unexpected<FailedPhase> failed(Phase phase, RunFailure failure, std::string diagnostic) {
  return std::unexpected(FailedPhase{.phase = phase, .failure = failure, .diagnostic = std::move(diagnostic)});
}

// The phases in order; phase names the one under way, for an allocation that fails in it.
std::expected<PhasesMade, FailedPhase> phases(RunContext& run, Phase& phase) {
  // Each phase begins as a step at which an ending event may end the run (endIfAsked).
  const auto enter = [&](Phase next) {
    endIfAsked();
    phase = next;
  };
  auto settings = readSettings(run.files);
  run.files.discardAll();
  if (!settings) {
    std::string why = unreadSettingsReason(settings.error());
    auto unread = failed(Phase::Settings, settings.error().failure, reportedFileName(SettingsFileName) + ": " + why);
    unread.error().whyUnread = std::move(why);
    return unread;
  }

  enter(Phase::Title);
  showTitle(run.console);
  // The title stands on the terminal before the log is opened: a log on a slow or remote file
  // system may keep the first progress line waiting.
  run.console.present();

  enter(Phase::LogOpening);
  auto log = openCallerLog(run.files, *settings);
  if (!log) {
    auto missing = failed(Phase::LogOpening, log.error(), logOpeningDiagnostic(*settings, log.error()));
    missing.error().status = logMissingStatus(log.error());
    missing.error().settings = std::move(*settings);
    return missing;
  }
  std::string logFile = callerLogFile(*settings);

  enter(Phase::Scan);
  CallerLineProgress progress(run.console);
  auto tally = scanCallerLog(**log, run.clock, progress);
  if (tally) warnAboutLog(run, logFile, *tally, **log);
  run.files.discardAll();  // the caller log: a reader has nothing to finish
  if (!tally) return failed(Phase::Scan, tally.error(), fileDiagnostic(logFile, tally.error()));

  // The scaling fails only on a total of no call: its share of each hour is then 0 / 0.
  enter(Phase::Scaling);
  auto scale = scaleChart(*tally);
  if (!scale) return failed(Phase::Scaling, scale.error(), noCallDiagnostic(logFile));

  return PhasesMade{std::move(*settings), std::move(*tally), *scale};
}

}  // namespace

std::expected<PhasesMade, FailedPhase> runPhases(RunContext& run) {
  Phase phase = Phase::Settings;
  try {
    return phases(run, phase);
  } catch (const std::bad_alloc&) {
    // What the phase had made is gone with the stack; its files too, but for the slots.
    run.files.discardAll();
    return failed(phase, RunFailure{FailureKind::OutOfMemory}, outOfMemoryDiagnostic(stepOf(phase)));
  }
}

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

int logMissingStatus(RunFailure failure) noexcept {
  const bool logAbsent = failure.kind == FailureKind::FileNotFound && failure.cause == FailureCause::Absent;
  return logAbsent ? ExitNormal : ExitFailureReport;
}

}  // namespace horalux
