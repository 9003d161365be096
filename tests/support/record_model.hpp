#pragma once
// The record rules of the caller log scan read plainly: one line at a time, every column compared
// in turn, every value through the text and number rules. What the scan must give; the scan's
// differential test and the fuzz checks hold it to this.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/hourly_tally.hpp"
#include "text/number.hpp"

namespace horalux::testing {

struct RecordModel {
  std::array<long, HourSlotCount> calls{};
  Real firstCaller = 0;
  Real lastCaller = 0;
  // What the progress hook hears: the number after each line examined while seeking a call, when
  // it differs bit for bit from the one heard before (the first always).
  std::vector<Real> heard;
  std::size_t separators = 0;  // lines whose columns 3 to 5 hold "---", in any state
  // Values a rule could not handle, dropped: a caller line's number, a call's hour.
  std::uint64_t droppedCallerNumbers = 0;
  std::uint64_t droppedHours = 0;
  bool seeking = true;  // seeking the record's call, not awaiting its separator

  // One line after the header.
  void examine(std::string_view line);
};

struct ModelScan {
  RecordModel records;
  bool headerRead = false;
  std::string logStartTime;  // columns 37 to 44 of the header field
  std::string logStartDate;  // columns 49 to 56
};

// The header field and every line after it, as the byte-at-a-time reader model reads them.
[[nodiscard]] ModelScan modelScan(std::string_view bytes);

}  // namespace horalux::testing
