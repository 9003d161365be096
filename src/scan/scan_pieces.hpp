#pragma once
// The scan of a large log in pieces, on worker threads, joined in file order into exactly what
// one pass gives. A piece begins where a line begins whatever came before; its record state on
// entry is not known until the pieces before it are joined, so a piece is scanned for both
// states up to its first line that fixes the state (a separator line that holds no call: after
// it the scan seeks a call, whichever state it was in), and once after it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "failure/run_failure.hpp"
#include "files/byte_source.hpp"
#include "scan/hourly_tally.hpp"
#include "scan/record_rules.hpp"

namespace horalux {

// How the scan shares out a log: the defaults are what the measurements chose
// (docs/performance.md); tests set smaller pieces and other numbers of workers.
struct ScanPlan {
  static constexpr std::size_t DefaultPieceSize = std::size_t{4} << 20;
  static constexpr unsigned MaxWorkers = 8;
  static constexpr std::uint64_t DefaultSequentialBelow = std::uint64_t{8} << 20;

  std::size_t pieceSize = DefaultPieceSize;
  // 0: as many as the processors the process may run on, at most MaxWorkers.
  unsigned workers = 0;
  // A log with fewer bytes after its first line is read by one thread.
  std::uint64_t sequentialBelow = DefaultSequentialBelow;
};

namespace scan_pieces {

// A tally with nothing yet, to be joined after another.
[[nodiscard]] HourlyTally emptyTally() noexcept;

// Adds the tally of the lines that follow into the tally of those before: counts as whole
// numbers stored as singles, which cannot pass 2^24 (as adding 1 to a single again and again
// gives); the first caller number that is not 0 in file order; the last number taken; the first
// place of a number with no digit.
void joinTally(HourlyTally& into, const HourlyTally& after) noexcept;

// Scans the bytes of source from `from` to `to` (each a line's start or the end), entered in
// state `entered`, on workers, joining each piece into tally in file order and calling joined
// after each. Nothing when no worker could be started (the caller scans on, unchanged); else
// the state at the end, the 1Ah that ended the data if one did, where the rest is left to be read
// in order, or the first read error met in file order.
struct Joined {
  scan_rules::ScanState exit = scan_rules::ScanState::SeekingCall;
  std::optional<std::uint64_t> endMark;
  // Where the pieces stopped because none could be cut after it: the rest is to be read in order.
  std::optional<std::uint64_t> restFrom;
};
[[nodiscard]] std::optional<Result<Joined>> scanInPieces(ByteSource& source, std::uint64_t from, std::uint64_t to,
                                                         scan_rules::ScanState entered, const ScanPlan& plan,
                                                         HourlyTally& tally, const std::function<void()>& joined);

}  // namespace scan_pieces

}  // namespace horalux
