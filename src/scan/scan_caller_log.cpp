#include "scan/scan_caller_log.hpp"

#include <optional>
#include <string>
#include <utility>

#include "scan/record_rules.hpp"
#include "scan/span_walk.hpp"
#include "text/text_ops.hpp"

namespace horalux {

namespace {

constexpr int HeaderTimeStart = 37;
constexpr int HeaderDateStart = 49;
constexpr int HeaderTextLength = 8;

// Reads the header and takes the clock into tally; fails as reading the header fails ("Input past
// end of file" for a log with no line at all).
Result<void> beginScan(TextReader& log, const Clock& clock, HourlyTally& tally) {
  const auto header = log.readField();
  if (!header) return std::unexpected(header.error());
  tally.headerDroppedLineFeed = log.fieldDroppedLineFeed();

  // One reading for both texts, so the date and the time belong to the same moment.
  const ClockReading reading = clock.now();
  tally.scanTime = nowText(reading);
  const std::string today = todayText(reading);
  tally.scanDate = std::string(*leftText(today, 6)).append(*rightText(today, 2));

  // The header view lasts only until the next read: its texts are copied now.
  tally.logStartTime = *midText(*header, HeaderTimeStart, HeaderTextLength);
  tally.logStartDate = *midText(*header, HeaderDateStart, HeaderTextLength);
  return {};
}

}  // namespace

Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, ProgressHook& progress) {
  HourlyTally tally;
  // However the scan ends, the hook hears it; the end of the data is a success.
  const auto ended = [&](const std::optional<RunFailure>& failure) -> Result<HourlyTally> {
    progress.scanEnded();
    if (failure && failure->kind != FailureKind::InputPastEndOfFile) return std::unexpected(*failure);
    return std::move(tally);  // the scan's last use of it
  };
  if (const auto begun = beginScan(log, clock, tally); !begun) return ended(begun.error());

  scan_rules::RecordScan scan(tally, progress);
  // The first line alone: the hook hears its number whatever it is (the rest of the header's line
  // after a comma, when there is one).
  const auto first = log.readLine();
  if (!first) return ended(first.error());
  scan.examineLine(*first);
  // Stretches of whole lines in the reader's block take the fast road; the lines across blocks,
  // with a NUL, or at the data's end come one at a time.
  const auto lines = log.forEachSpan(
      [&](const LineSpan& span) {
        walkSpan(span, scan);
        progress.aboutToRead();  // the reader refills after a stretch: once a block, no line's cost
      },
      [&](std::string_view line) { scan.examineLine(line); });
  return ended(lines ? std::nullopt : std::optional(lines.error()));
}

}  // namespace horalux
