#pragma once
// The caller log scan: the record rules over every line of the log after its header.
#include <optional>
#include <string_view>
#include <utility>

#include "failure/run_failure.hpp"
#include "files/line_span.hpp"
#include "files/text_reader.hpp"
#include "scan/hourly_tally.hpp"
#include "scan/progress_hook.hpp"
#include "scan/record_rules.hpp"
#include "scan/span_walk.hpp"
#include "text/clock.hpp"

namespace horalux {

inline constexpr std::string_view CallerLogName = "\\callers.log";

namespace scan_rules {

// Reads the header and takes the clock into tally; fails as reading the header fails ("Input past
// end of file" for a log with no line at all).
[[nodiscard]] Result<void> beginScan(TextReader& log, const Clock& clock, HourlyTally& tally);

// The numbers of the lines that hold the first caller number and the first hour in which no digit
// was read, once the scan has found them.
[[nodiscard]] Result<void> numberNoDigitLines(const TextReader& log, HourlyTally& tally);

}  // namespace scan_rules

// Reads the header, takes the clock, then examines every further line. The end of the data ends
// the scan quietly; a read error of the file system is handed back.
template <ProgressHook Hook>
[[nodiscard]] Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, Hook& progress) {
  HourlyTally tally;
  // However the scan ends, the hook hears it; the end of the data is a success.
  const auto ended = [&](const std::optional<RunFailure>& failure) -> Result<HourlyTally> {
    progress.scanEnded();
    if (failure && failure->kind != FailureKind::InputPastEndOfFile) return std::unexpected(*failure);
    if (const auto numbered = scan_rules::numberNoDigitLines(log, tally); !numbered) {
      return std::unexpected(numbered.error());
    }
    return std::move(tally);  // the scan's last use of it
  };
  if (const auto begun = scan_rules::beginScan(log, clock, tally); !begun) return ended(begun.error());

  scan_rules::RecordScan<Hook> scan(tally, progress);
  // The first line alone: the hook hears its number whatever it is (the rest of the header's line
  // after a comma, when there is one).
  const std::uint64_t firstOffset = log.offset();
  const auto first = log.readLine();
  if (!first) return ended(first.error());
  scan.examineLine(*first, firstOffset);
  // Stretches of whole lines in the reader's block take the fast road; the lines across blocks,
  // with a NUL, or at the data's end come one at a time.
  const auto lines = log.forEachSpan(
      [&](const LineSpan& span) {
        scan.placeBytes(span.begin(), log.offsetOf(span.begin()));
        scan_rules::walkSpan(span, scan);
        tellAboutToRead(progress);  // the reader refills after a stretch: once a block, no line's cost
      },
      [&](std::string_view line, std::uint64_t offset) { scan.examineLine(line, offset); });
  return ended(lines ? std::nullopt : std::optional(lines.error()));
}

}  // namespace horalux
