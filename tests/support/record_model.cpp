#include "support/record_model.hpp"

#include <bit>
#include <cstdint>

#include "support/reader_model.hpp"
#include "text/text_ops.hpp"
#include "text/text_value.hpp"

namespace horalux::testing {

void RecordModel::examine(std::string_view line) {
  const int n = static_cast<int>(line.size());
  const bool separator = *midText(line, 3, 3) == "---";
  separators += separator;
  if (!seeking) {
    seeking = separator;
    return;
  }
  if (*leftText(line, 6) == "CALLER") {
    // midText(line, 9, n - 8) fails for a line of 6 or 7 characters: no number.
    const auto text = midText(line, 9, n - 8);
    const auto value = text ? textValue(*text) : std::unexpected(text.error());
    if (const auto stored = value ? storeReal(*value) : std::unexpected(value.error())) {
      lastCaller = *stored;
      if (firstCaller == 0) firstCaller = lastCaller;
    } else {
      ++droppedCallerNumbers;
    }
  }
  if (heard.empty() || std::bit_cast<std::uint32_t>(heard.back()) != std::bit_cast<std::uint32_t>(lastCaller)) {
    heard.push_back(lastCaller);
  }
  // The first column c from 15 on at which midText(line, c, 7) is "led at ": that text equals the
  // marker only where the marker stands whole, so one search finds the column.
  const std::size_t marker = line.find("led at ", 14);
  if (marker == std::string_view::npos) return;
  // The record has had its call, whether or not its hour counts.
  seeking = false;
  // The hour's column is a 16-bit position: past 32767 it cannot be formed.
  const auto hourColumn = roundHalfEven(static_cast<Wide>(marker + 1) + 7);
  if (hourColumn) {
    if (const auto hour = textValue(*midText(line, *hourColumn, 2))) {
      if (const auto slot = roundHalfEven(*hour); slot && *slot >= 0 && *slot < HourSlotCount) {
        ++calls[static_cast<std::size_t>(*slot)];
        return;
      }
    }
  }
  ++droppedHours;
}

ModelScan modelScan(std::string_view bytes) {
  ModelScan scan;
  ReaderModel log(bytes);
  const auto header = log.readField();
  if (!header) return scan;
  scan.headerRead = true;
  scan.logStartTime = *midText(*header, 37, 8);
  scan.logStartDate = *midText(*header, 49, 8);
  while (const auto line = log.readLine()) scan.records.examine(*line);
  return scan;
}

}  // namespace horalux::testing
