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
  const auto number = [&](const std::optional<std::uint64_t>& at, std::uint64_t& line) -> Result<void> {
    if (!at) return {};
    const auto found = log.lineNumberAt(*at);
    if (!found) return std::unexpected(found.error());
    line = *found;
    return {};
  };
  if (auto done = number(tally.firstNoDigitCallerAt, tally.firstNoDigitCallerLine); !done) return done;
  return number(tally.firstNoDigitHourAt, tally.firstNoDigitHourLine);
}

}  // namespace horalux::scan_rules
