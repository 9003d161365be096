#pragma once
// Warnings about a caller log that reads without failing but looks wrong: the sysop hears of them,
// the bulletins and the status do not change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_reader.hpp"
#include "run/run_context.hpp"
#include "scan/hourly_tally.hpp"

namespace horalux {

// What the reader met at the end of the data: the 1Ah byte that ended them, and the file's size.
struct LogEnd {
  std::optional<std::uint64_t> endMarkOffset;
  std::optional<std::uint64_t> fileSize;
};

// The warnings' texts, each what follows "warning: ", in a fixed order: the data ended early by a
// 1Ah byte, a header that went on past an LF, a header time or date not of its form, caller
// numbers and hours dropped, caller numbers and hours that had no digit. None for a clean log.
[[nodiscard]] std::vector<std::string> logWarnings(const HourlyTally& tally, LogEnd end);

// Each warning about the log scanned into tally, as "<logFile>: warning: <text>" (writeDiagnostic).
void warnAboutLog(RunContext& run, std::string_view logFile, const HourlyTally& tally, const TextReader& log);

}  // namespace horalux
