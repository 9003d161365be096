#pragma once
// The record rules of the caller log scan, each once, over one line as the reader gives it (or
// over the start of one, where a rule reads no further), and the state they carry from line to
// line. Both paths of the scan use them: the exact one line by line, the fast one at the few
// places of a stretch of lines where a rule can act. They are defined here, inline, so that each
// path's loop runs them in place: a rule acts about once a record, and as functions of their own
// they cost the fast path a tenth more instructions (docs/performance.md). Only the scan's own
// headers and sources include this header.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "scan/hourly_tally.hpp"
#include "scan/progress_hook.hpp"
#include "text/ascii.hpp"
#include "text/number.hpp"
#include "text/text_ops.hpp"
#include "text/text_value.hpp"

namespace horalux::scan_rules {

inline constexpr std::string_view CallerMarker = "CALLER";
inline constexpr std::size_t CallerNumberIndex = 8;  // column 9
inline constexpr std::string_view CallTimeMarker = "led at ";
inline constexpr std::size_t FirstCallTimeIndex = 14;  // column 15
inline constexpr std::size_t HourTextLength = 2;
inline constexpr std::string_view SeparatorMarker = "---";
inline constexpr std::size_t SeparatorIndex = 2;  // column 3: "---" in columns 3 to 5

// leftText(line, 6) == "CALLER".
[[nodiscard, gnu::always_inline]] inline bool isCallerLine(std::string_view line) noexcept {
  return line.starts_with(CallerMarker);
}

// A caller line's number, from column 9 to the line's end, into lastCaller (and firstCaller while
// that is 0). A number that cannot be read is dropped, and counted: both callers stay as they were.
// True when the number rule read no digit there, and so gave 0.
[[gnu::always_inline]] inline bool takeCallerNumber(std::string_view line, HourlyTally& tally) noexcept {
  // midText(line, 9, n - 8): a line of 6 or 7 characters gives a negative length there, which
  // midText refuses; one of 8 gives the empty text.
  if (line.size() < CallerNumberIndex) {
    ++tally.droppedCallerNumbers;
    return false;
  }
  const std::string_view text = line.substr(CallerNumberIndex);
  const auto value = textValue(text);
  if (!value) {
    ++tally.droppedCallerNumbers;
    return false;
  }
  // Stored as a single: a number well inside the single range is simply rounded; storeReal
  // decides near its edge and beyond.
  if (std::fabs(*value) <= 1e30) {
    tally.lastCaller = static_cast<Real>(*value);
  } else {
    const auto stored = storeReal(*value);
    if (!stored) {
      ++tally.droppedCallerNumbers;
      return false;
    }
    tally.lastCaller = *stored;
  }
  if (tally.firstCaller == 0) tally.firstCaller = tally.lastCaller;
  return *value == 0 && readsNoDigit(text);
}

// Whether "led at " begins at index at, column 15 or later.
[[nodiscard, gnu::always_inline]] inline bool callTimeAt(std::string_view line, std::size_t at) noexcept {
  return at >= FirstCallTimeIndex && at <= line.size() && line.substr(at).starts_with(CallTimeMarker);
}

// The first index at which callTimeAt holds, or npos.
[[nodiscard]] inline std::size_t findCallTime(std::string_view line) noexcept {
  return line.find(CallTimeMarker, FirstCallTimeIndex);
}

// The call whose "led at " begins at index at: the hour is the two characters behind the marker,
// fewer at the line's end, at a 16-bit column. An hour that cannot be read or falls outside the
// slots counts nothing, and is counted as dropped. True when the number rule read no digit in the
// hour, which then counts at hour 00.
[[gnu::always_inline]] inline bool countCall(std::string_view line, std::size_t at, HourlyTally& tally) noexcept {
  // Positions are 16-bit: for a marker at column 32761 (the last one a kept line allows) the
  // hour's column 32768 cannot be formed ("Overflow"), so no hour is read.
  if (at + 1 + CallTimeMarker.size() > static_cast<std::size_t>(MaxTextLength)) {
    ++tally.droppedHours;
    return false;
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
    return false;
  }
  if (const auto hour = textValue(hourText)) {
    if (const auto slot = roundHalfEven(*hour); slot && *slot >= 0 && *slot < HourSlotCount) {
      tally.callsByHour[static_cast<std::size_t>(*slot)] += 1;
      return *hour == 0 && readsNoDigit(hourText);
    }
  }
  ++tally.droppedHours;
  return false;
}

// midText(line, 3, 3) == "---".
[[nodiscard, gnu::always_inline]] inline bool isSeparator(std::string_view line) noexcept {
  return line.size() >= SeparatorIndex + SeparatorMarker.size() &&
         line.substr(SeparatorIndex, SeparatorMarker.size()) == SeparatorMarker;
}

enum class ScanState { SeekingCall, AwaitingSeparator };

// What the scan carries from line to line: the state, the tally, and the number the hook heard.
template <ProgressHook Hook>
class RecordScan {
 public:
  RecordScan(HourlyTally& tally, Hook& progress, ScanState entered = ScanState::SeekingCall) noexcept
      : tally_(&tally), progress_(&progress), state_(entered) {}

  [[nodiscard]] bool seeking() const noexcept { return state_ == ScanState::SeekingCall; }
  [[nodiscard]] ScanState state() const noexcept { return state_; }

  // Where the bytes the next views point into begin in the file: the reader's block for a stretch
  // of lines, a line itself for one taken alone. A value's place in the file is its offset from
  // there (for a line whose NULs were dropped, still a byte inside that line).
  void placeBytes(const char* origin, std::uint64_t originOffset) noexcept {
    origin_ = origin;
    originOffset_ = originOffset;
  }

  // One whole line by the rules, which begins at offset in the file: the exact path. The first
  // line gives the hook its number whatever it is; after it, only a caller line can change it.
  void examineLine(std::string_view line, std::uint64_t offset) noexcept {
    placeBytes(line.data(), offset);
    if (state_ == ScanState::AwaitingSeparator) {
      if (isSeparator(line)) endRecord();
      return;
    }
    if (isCallerLine(line)) {
      takeCaller(line);
    } else if (!reported_) {
      reportCallerNumber();
    }
    // The record's call: the first "led at " ends the search, whether or not its hour counts.
    if (const std::size_t at = findCallTime(line); at != std::string_view::npos) countCallAt(line, at);
  }

  // The steps of a record, for a path that has found where they apply.
  // A caller line, while seeking.
  // The views given point into the bytes last placed.
  [[gnu::always_inline]] void takeCaller(std::string_view line) noexcept {
    if (takeCallerNumber(line, *tally_)) [[unlikely]] {
      noteNoDigit(tally_->noDigitCallerNumbers, tally_->firstNoDigitCallerAt, line.data());
    }
    reportCallerNumber();
  }
  // Where callTimeAt holds, while seeking.
  [[gnu::always_inline]] void countCallAt(std::string_view line, std::size_t at) noexcept {
    if (countCall(line, at, *tally_)) [[unlikely]] {
      noteNoDigit(tally_->noDigitHours, tally_->firstNoDigitHourAt, line.data() + at);
    }
    state_ = ScanState::AwaitingSeparator;
  }
  // A separator line, while awaiting.
  void endRecord() noexcept { state_ = ScanState::SeekingCall; }

  // The lines after those examined were scanned elsewhere and joined into the tally, which left
  // the scan in state: the hook hears the number they reached, when it changed.
  void joined(ScanState state) noexcept {
    state_ = state;
    reportCallerNumber();
  }

 private:
  [[gnu::always_inline]] void reportCallerNumber() noexcept {
    const auto bits = std::bit_cast<std::uint32_t>(tally_->lastCaller);
    if (reported_ && bits == reportedBits_) return;
    reported_ = true;
    reportedBits_ = bits;
    progress_->callerNumber(tally_->lastCaller);
  }

  void noteNoDigit(std::uint64_t& count, std::optional<std::uint64_t>& first, const char* where) const noexcept {
    ++count;
    if (!first) first = originOffset_ + static_cast<std::uint64_t>(where - origin_);
  }

  // Pointers, so that a path may work on a copy, whose state then stays in registers, and hand it
  // back.
  HourlyTally* tally_;
  Hook* progress_;
  ScanState state_;
  bool reported_ = false;
  std::uint32_t reportedBits_ = 0;
  const char* origin_ = nullptr;
  std::uint64_t originOffset_ = 0;
};

}  // namespace horalux::scan_rules
