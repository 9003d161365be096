#pragma once
// The record rules of the caller log scan, each once, over one line as the reader gives it (or
// over the start of one, where a rule reads no further), and the state they carry from line to
// line. Both roads of the scan use them: the exact one line by line, the fast one at the few
// places of a stretch of lines where a rule can act.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scan/hourly_tally.hpp"
#include "scan/scan_caller_log.hpp"

namespace horalux::scan_rules {

inline constexpr std::string_view CallerMarker = "CALLER";
inline constexpr std::string_view CallTimeMarker = "led at ";
inline constexpr std::size_t FirstCallTimeIndex = 14;  // column 15
inline constexpr std::size_t SeparatorIndex = 2;       // column 3: "---" in columns 3 to 5

// leftText(line, 6) == "CALLER".
[[nodiscard]] bool isCallerLine(std::string_view line) noexcept;
// A caller line's number, from column 9 to the line's end, into lastCaller (and firstCaller while
// that is 0). A number that cannot be read is dropped: both callers stay as they were.
void takeCallerNumber(std::string_view line, HourlyTally& tally) noexcept;
// Whether "led at " begins at index at, column 15 or later.
[[nodiscard]] bool callTimeAt(std::string_view line, std::size_t at) noexcept;
// The first index at which callTimeAt holds, or npos.
[[nodiscard]] std::size_t findCallTime(std::string_view line) noexcept;
// The call whose "led at " begins at index at: the hour is the two characters behind the marker,
// fewer at the line's end, at a 16-bit column. An hour that cannot be read or falls outside the
// slots counts nothing.
void countCall(std::string_view line, std::size_t at, HourlyTally& tally) noexcept;
// midText(line, 3, 3) == "---".
[[nodiscard]] bool isSeparator(std::string_view line) noexcept;

enum class ScanState { SeekingCall, AwaitingSeparator };

// What the scan carries from line to line: the state, the tally, and the number the hook heard.
class RecordScan {
 public:
  RecordScan(HourlyTally& tally, ProgressHook& progress) noexcept : tally_(tally), progress_(progress) {}

  [[nodiscard]] bool seeking() const noexcept { return state_ == ScanState::SeekingCall; }

  // One whole line by the rules: the exact road. The first line tells the hook its number
  // whatever it is; after it, only a caller line can change the number.
  void examineLine(std::string_view line) noexcept;

  // The steps of a record, for a road that has found where they apply.
  void takeCaller(std::string_view line) noexcept;                   // a caller line, while seeking
  void countCallAt(std::string_view line, std::size_t at) noexcept;  // where callTimeAt holds, while seeking
  void endRecord() noexcept { state_ = ScanState::SeekingCall; }     // a separator line, while awaiting

 private:
  void tell() noexcept;

  HourlyTally& tally_;
  ProgressHook& progress_;
  ScanState state_ = ScanState::SeekingCall;
  bool told_ = false;
  std::uint32_t toldBits_ = 0;
};

}  // namespace horalux::scan_rules
