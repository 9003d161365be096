#pragma once
// The phases that the run and the dry run share, from the settings to the scaling: one sequence,
// so that both meet each failure at the same step, with the same diagnostic and status.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "failure/run_failure.hpp"
#include "files/file_target.hpp"
#include "run/run_context.hpp"
#include "scan/hourly_tally.hpp"
#include "settings/settings.hpp"

namespace horalux {

enum class Phase { Settings, Title, LogOpening, Scan, Scaling };

// The step of a phase as the failure report names it: "readSettings", "showTitle",
// "openCallerLog", "scanCallerLog", "scaleChart".
[[nodiscard]] constexpr std::string_view stepOf(Phase phase) noexcept {
  switch (phase) {
    case Phase::Settings: return "readSettings";
    case Phase::Title: return "showTitle";
    case Phase::LogOpening: return "openCallerLog";
    case Phase::Scan: return "scanCallerLog";
    case Phase::Scaling: return "scaleChart";
  }
  return {};
}

// What the phases made: the settings read, the tally and its scale, ready to be written or
// checked.
struct PhasesMade {
  Settings settings;
  HourlyTally tally;
  ChartScale scale;
};

// The phase that failed and what the front ends need to say so.
struct FailedPhase {
  Phase phase;
  RunFailure failure;
  std::string diagnostic;  // the line for standard error, without "horalux: "
  int status = ExitFailureReport;
  Settings settings{};      // as read, for a phase after the settings
  std::string whyUnread{};  // the settings phase: why the file could not be read

  // An allocation failed in the phase: the run's failure report, whatever the phase.
  [[nodiscard]] bool ranOutOfMemory() const noexcept { return failure.kind == FailureKind::OutOfMemory; }
  [[nodiscard]] std::string_view step() const noexcept { return stepOf(phase); }
};

// readSettings (slot 1, closed again), showTitle and the screen presented, the caller log opened,
// scanned with the progress line, the warnings about it written (writeDiagnostic), every file closed,
// the chart scaled. The first phase that fails ends the sequence; an allocation that fails
// (std::bad_alloc) is the failure "Out of memory" of the phase it met, every file closed.
[[nodiscard]] std::expected<PhasesMade, FailedPhase> runPhases(RunContext& run);

// The status after the missing-log message: 0 only when the log's directory is there and the log
// is not ("File not found"), a board with no calls yet; 1 when a directory on its path is missing
// ("Path not found": the work directory set is wrong), when the log is there but cannot be read,
// or when its name is wrong.
[[nodiscard]] int logMissingStatus(RunFailure failure) noexcept;

// The board's own file (the settings file, the caller log, a bulletin) that is the file of this
// identity, in its complete DOS form; none otherwise. The --html page's writer, and the dry run's
// check of it, refuse to replace it.
[[nodiscard]] std::optional<std::string> boardFileOf(RunContext& run, const Settings& settings,
                                                     const FileIdentity& identity);

}  // namespace horalux
