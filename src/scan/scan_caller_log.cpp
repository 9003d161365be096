#include "scan/scan_caller_log.hpp"

#include "text/number.hpp"
#include "text/text_ops.hpp"
#include "text/text_value.hpp"

namespace horalux {
namespace {

constexpr std::string_view CallerMarker = "CALLER";
constexpr int CallerNumberStart = 9;
constexpr std::string_view CallTimeMarker = "led at ";
constexpr std::size_t FirstCallTimeIndex = 14;  // column 15
constexpr int HourTextLength = 2;
constexpr std::string_view SeparatorMarker = "---";
constexpr std::size_t SeparatorStart = 3;
constexpr int HeaderTimeStart = 37;
constexpr int HeaderDateStart = 49;
constexpr int HeaderTextLength = 8;

// midText(line, 3, 3) == "---"; a shorter line gives a shorter text, which cannot match.
bool isSeparator(std::string_view line) noexcept {
  return line.size() >= SeparatorStart - 1 + SeparatorMarker.size() &&
         line.substr(SeparatorStart - 1, SeparatorMarker.size()) == SeparatorMarker;
}

// A caller line sets lastCaller (and firstCaller while that is still 0). A number that cannot be
// read is dropped: both callers stay as they were.
void takeCallerNumber(std::string_view line, HourlyTally& tally) noexcept {
  // leftText(line, 6) == "CALLER"
  if (!line.starts_with(CallerMarker)) return;

  // A line of 6 or 7 characters gives a negative length here, which midText refuses.
  const auto numberText = midText(line, CallerNumberStart, static_cast<int>(line.size()) - (CallerNumberStart - 1));
  if (!numberText) return;
  const auto value = textValue(*numberText);
  if (!value) return;
  const auto stored = storeReal(*value);
  if (!stored) return;

  tally.lastCaller = *stored;
  if (tally.firstCaller == 0) tally.firstCaller = tally.lastCaller;
}

// Counts the call of the first "led at " from column 15 on; true when the line held one, whether
// or not its hour could be counted.
bool takeCallTime(std::string_view line, HourlyTally& tally) noexcept {
  const auto at = line.find(CallTimeMarker, FirstCallTimeIndex);
  if (at == std::string_view::npos) return false;

  const auto hourText = midText(line, static_cast<int>(at + CallTimeMarker.size()) + 1, HourTextLength);
  if (!hourText) return true;
  const auto hour = textValue(*hourText);
  if (!hour) return true;
  const auto slot = roundHalfEven(*hour);
  if (slot && *slot >= 0 && *slot < HourSlotCount) tally.callsByHour[static_cast<std::size_t>(*slot)] += 1;
  return true;
}

}  // namespace

void examineLine(std::string_view line, ScanState& state, HourlyTally& tally, ProgressHook& progress) {
  if (state == ScanState::AwaitingSeparator) {
    if (isSeparator(line)) state = ScanState::SeekingCall;
    return;
  }
  takeCallerNumber(line, tally);
  progress.callerNumber(tally.lastCaller);
  if (takeCallTime(line, tally)) state = ScanState::AwaitingSeparator;
}

Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, ProgressHook& progress) {
  HourlyTally tally;
  ScanState state = ScanState::SeekingCall;

  const auto header = log.readField();
  if (!header) {
    if (header.error().kind == FailureKind::InputPastEndOfFile) return tally;
    return std::unexpected(header.error());
  }

  // One reading for both texts, so the date and the time belong to the same moment.
  const ClockReading reading = clock.now();
  tally.scanTime = nowText(reading);
  const std::string today = todayText(reading);
  tally.scanDate = std::string(*leftText(today, 6)).append(*rightText(today, 2));

  // The header view lasts only until the next read: its texts are copied now.
  tally.logStartTime = *midText(*header, HeaderTimeStart, HeaderTextLength);
  tally.logStartDate = *midText(*header, HeaderDateStart, HeaderTextLength);

  for (;;) {
    const auto line = log.readLine();
    if (!line) {
      if (line.error().kind == FailureKind::InputPastEndOfFile) return tally;
      return std::unexpected(line.error());
    }
    examineLine(*line, state, tally, progress);
  }
}

}  // namespace horalux
