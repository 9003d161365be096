#include "scan/record_rules.hpp"

#include <bit>
#include <cmath>

#include "text/ascii.hpp"
#include "text/number.hpp"
#include "text/text_ops.hpp"
#include "text/text_value.hpp"

namespace horalux::scan_rules {

namespace {

constexpr std::size_t CallerNumberIndex = 8;  // column 9
constexpr std::size_t HourTextLength = 2;
constexpr std::string_view SeparatorMarker = "---";

}  // namespace

bool isCallerLine(std::string_view line) noexcept { return line.starts_with(CallerMarker); }

void takeCallerNumber(std::string_view line, HourlyTally& tally) noexcept {
  // midText(line, 9, n - 8): a line of 6 or 7 characters gives a negative length there, which
  // midText refuses; one of 8 gives the empty text.
  if (line.size() < CallerNumberIndex) {
    ++tally.droppedCallerNumbers;
    return;
  }
  const auto value = textValue(line.substr(CallerNumberIndex));
  if (!value) {
    ++tally.droppedCallerNumbers;
    return;
  }
  // Stored as a single: a number well inside the single range is simply rounded; storeReal
  // decides near its edge and beyond.
  if (std::fabs(*value) <= 1e30) {
    tally.lastCaller = static_cast<Real>(*value);
  } else {
    const auto stored = storeReal(*value);
    if (!stored) {
      ++tally.droppedCallerNumbers;
      return;
    }
    tally.lastCaller = *stored;
  }
  if (tally.firstCaller == 0) tally.firstCaller = tally.lastCaller;
}

bool callTimeAt(std::string_view line, std::size_t at) noexcept {
  return at >= FirstCallTimeIndex && line.substr(std::min(at, line.size())).starts_with(CallTimeMarker);
}

std::size_t findCallTime(std::string_view line) noexcept { return line.find(CallTimeMarker, FirstCallTimeIndex); }

void countCall(std::string_view line, std::size_t at, HourlyTally& tally) noexcept {
  // Positions are 16-bit: for a marker at column 32761 (the last one a kept line allows) the
  // hour's column 32768 cannot be formed ("Overflow"), so no hour is read.
  if (at + 1 + CallTimeMarker.size() > static_cast<std::size_t>(MaxTextLength)) {
    ++tally.droppedHours;
    return;
  }
  const std::string_view hourText = line.substr(at + CallTimeMarker.size(), HourTextLength);
  // Two digits, the usual hour, are their own value.
  if (hourText.size() == HourTextLength && isDigit(hourText[0]) && isDigit(hourText[1])) {
    const int slot = (hourText[0] - '0') * 10 + (hourText[1] - '0');
    if (slot < HourSlotCount) {
      tally.callsByHour[static_cast<std::size_t>(slot)] += 1;
    } else {
      ++tally.droppedHours;
    }
    return;
  }
  if (const auto hour = textValue(hourText)) {
    if (const auto slot = roundHalfEven(*hour); slot && *slot >= 0 && *slot < HourSlotCount) {
      tally.callsByHour[static_cast<std::size_t>(*slot)] += 1;
      return;
    }
  }
  ++tally.droppedHours;
}

bool isSeparator(std::string_view line) noexcept {
  return line.size() >= SeparatorIndex + SeparatorMarker.size() &&
         line.substr(SeparatorIndex, SeparatorMarker.size()) == SeparatorMarker;
}

void RecordScan::examineLine(std::string_view line) noexcept {
  if (state_ == ScanState::AwaitingSeparator) {
    if (isSeparator(line)) endRecord();
    return;
  }
  if (isCallerLine(line)) {
    takeCaller(line);
  } else if (!told_) {
    tell();
  }
  // The record's call: the first "led at " ends the search, whether or not its hour counts.
  if (const std::size_t at = findCallTime(line); at != std::string_view::npos) countCallAt(line, at);
}

void RecordScan::takeCaller(std::string_view line) noexcept {
  takeCallerNumber(line, tally_);
  tell();
}

void RecordScan::countCallAt(std::string_view line, std::size_t at) noexcept {
  countCall(line, at, tally_);
  state_ = ScanState::AwaitingSeparator;
}

void RecordScan::tell() noexcept {
  const auto bits = std::bit_cast<std::uint32_t>(tally_.lastCaller);
  if (told_ && bits == toldBits_) return;
  told_ = true;
  toldBits_ = bits;
  progress_.callerNumber(tally_.lastCaller);
}

}  // namespace horalux::scan_rules
