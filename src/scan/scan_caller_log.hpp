#pragma once
// The caller log scan: the record rules over every line of the log after its header.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "failure/run_failure.hpp"
#include "files/range_source.hpp"
#include "files/text_reader.hpp"
#include "scan/hourly_tally.hpp"
#include "scan/progress_hook.hpp"
#include "scan/record_rules.hpp"
#include "scan/scan_lines.hpp"
#include "scan/scan_pieces.hpp"
#include "text/clock.hpp"

namespace horalux {

inline constexpr std::string_view CallerLogName = "\\callers.log";

namespace scan_rules {

// Reads the header and takes the clock into tally; fails as reading the header fails ("Input past
// end of file" for a log with no line at all).
[[nodiscard]] Result<void> beginScan(TextReader& log, const Clock& clock, HourlyTally& tally);

// The numbers of the lines that hold the first caller number and the first hour in which no digit
// was read, once the scan has found them.
[[nodiscard]] Result<void> numberNoDigitLines(const TextReader& log, HourlyTally& tally);

}  // namespace scan_rules

// Reads the header, takes the clock, then examines every further line. The end of the data ends
// the scan quietly; a read error of the file system is handed back. A large log is read as it
// stood when opened, in pieces on workers as plan says, joined in file order.
template <ProgressHook Hook>
[[nodiscard]] Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, Hook& progress,
                                                const ScanPlan& plan = {}) {
  HourlyTally tally;
  // However the scan ends, the hook hears it; the end of the data is a success.
  const auto ended = [&](const std::optional<RunFailure>& failure) -> Result<HourlyTally> {
    progress.scanEnded();
    if (failure && failure->kind != FailureKind::InputPastEndOfFile) return std::unexpected(*failure);
    if (const auto numbered = scan_rules::numberNoDigitLines(log, tally); !numbered) {
      return std::unexpected(numbered.error());
    }
    return std::move(tally);  // the scan's last use of it
  };
  const auto scanned = [&](const Result<void>& lines) {
    return ended(lines ? std::nullopt : std::optional(lines.error()));
  };
  if (const auto begun = scan_rules::beginScan(log, clock, tally); !begun) return ended(begun.error());

  scan_rules::RecordScan<Hook> scan(tally, progress);
  // The first line alone: the hook hears its number whatever it is (the rest of the header's line
  // after a comma, when there is one).
  const std::uint64_t firstOffset = log.offset();
  const auto first = log.readLine();
  if (!first) return ended(first.error());
  scan.examineLine(*first, firstOffset);
  const auto size = log.fileSize();
  if (!size || log.dataEnded() || *size <= log.offset() || *size - log.offset() < plan.sequentialBelow) {
    return scanned(scan_rules::scanLines(log, 0, scan, progress));
  }
  const auto pieces = scan_pieces::scanInPieces(log.source(), log.offset(), *size, scan.state(), plan, tally, [&] {
    scan.joined(scan.state());
    callAboutToRead(progress);
  });
  if (!pieces) return scanned(scan_rules::scanLines(log, 0, scan, progress));  // no worker could start
  if (!*pieces) return ended(pieces->error());
  scan.joined((*pieces)->exit);
  if (const auto mark = (*pieces)->endMark) {
    log.endDataAt(*mark);
    return ended(std::nullopt);
  }
  if (const auto rest = (*pieces)->restFrom) {
    auto range = std::make_unique<RangeSource>(log.source());
    range->aim(*rest, *size);
    TextReader restReader(std::move(range));
    const auto lines = scan_rules::scanLines(restReader, *rest, scan, progress);
    if (const auto mark = restReader.endMarkOffset()) log.endDataAt(*rest + *mark);
    return scanned(lines);
  }
  return ended(std::nullopt);
}

}  // namespace horalux
