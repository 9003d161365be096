#include "scan/scan_caller_log.hpp"

#include <string>

#include "text/text_ops.hpp"

namespace horalux::scan_rules {

namespace {

constexpr int HeaderTimeStart = 37;
constexpr int HeaderDateStart = 49;
constexpr int HeaderTextLength = 8;

}  // namespace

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

Result<void> numberNoDigitLines(const TextReader& log, HourlyTally& tally) {
  const std::optional<std::uint64_t>& caller = tally.firstNoDigitCallerAt;
  const std::optional<std::uint64_t>& hour = tally.firstNoDigitHourAt;
  if (!caller && !hour) return {};
  // Both in one reading of the file from its start; when one is wanted, its place for both.
  const std::uint64_t callerAt = caller.value_or(hour.value_or(0));
  const std::uint64_t hourAt = hour.value_or(callerAt);
  const auto lines = log.lineNumbersAt(callerAt, hourAt);
  if (!lines) return std::unexpected(lines.error());
  if (caller) tally.firstNoDigitCallerLine = lines->first;
  if (hour) tally.firstNoDigitHourLine = lines->second;
  return {};
}

}  // namespace horalux::scan_rules
