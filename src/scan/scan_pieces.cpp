#include "scan/scan_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/line_span.hpp"
#include "files/range_source.hpp"
#include "files/text_reader.hpp"
#include "scan/scan_lines.hpp"
#include "scan/worker_threads.hpp"

namespace horalux {

namespace scan_pieces {

using scan_rules::ScanState;

namespace {

// The whole numbers a single holds exactly: one more rounds back to this.
constexpr std::uint64_t SingleCountLimit = std::uint64_t{1} << 24;

// The workers report to no one: the joined scan reports to the progress line.
struct Silent {
  void callerNumber(Real) noexcept {}
  void scanEnded() noexcept {}
};

// Bytes looked at a read while looking for where a piece may begin.
constexpr std::size_t SplitWindow = std::size_t{64} * 1024;
// The first read of a search: a place to cut is most often a line away, and the search is made
// under the lock that every worker takes for its next piece.
constexpr std::size_t FirstSplitWindow = std::size_t{4} * 1024;

// What the scan of some lines gives, to be joined after what came before: the tally of those
// lines alone (lastCaller NaN while they took no caller number), the state after them, and the
// offset of a 1Ah byte that ended the data in them.
struct Stretch {
  HourlyTally tally;
  ScanState exit = ScanState::SeekingCall;
  std::optional<std::uint64_t> endMark;
};

// The results of a piece: what it gives when the pieces before it leave the scan seeking a call,
// and when they leave it awaiting a separator.
struct PieceResult {
  Stretch ifSeeking;
  Stretch ifAwaiting;
  bool restToOneThread = false;  // no piece could be cut from here on: one thread reads the rest
  std::uint64_t end = 0;
};

Stretch joined(Stretch before, const Stretch& after) {
  joinTally(before.tally, after.tally);
  before.exit = after.exit;
  if (!before.endMark) before.endMark = after.endMark;
  return before;
}

// One worker's reader, aimed at one stretch of the log after another.
class PieceScanner {
 public:
  explicit PieceScanner(ByteSource& whole)
      : whole_(&whole),
        reader_(std::make_unique<RangeSource>(whole)),
        range_(static_cast<RangeSource*>(&reader_.source())) {}

  [[nodiscard]] Result<PieceResult> scan(std::uint64_t begin, std::uint64_t end) {
    const auto found = fixingLineEnd(begin, end);
    if (!found) return std::unexpected(found.error());
    const std::optional<std::uint64_t> fixing = *found;
    if (!fixing) {
      auto seeking = run(begin, end, ScanState::SeekingCall);
      if (!seeking) return std::unexpected(seeking.error());
      auto awaiting = run(begin, end, ScanState::AwaitingSeparator);
      if (!awaiting) return std::unexpected(awaiting.error());
      return PieceResult{std::move(*seeking), std::move(*awaiting)};
    }
    // Up to the fixing line each entry gives its own; after it both go on seeking.
    auto seeking = run(begin, *fixing, ScanState::SeekingCall);
    if (!seeking) return std::unexpected(seeking.error());
    auto awaiting = run(begin, *fixing, ScanState::AwaitingSeparator);
    if (!awaiting) return std::unexpected(awaiting.error());
    auto rest = run(*fixing, end, ScanState::SeekingCall);
    if (!rest) return std::unexpected(rest.error());
    return PieceResult{joined(std::move(*seeking), *rest), joined(std::move(*awaiting), *rest)};
  }

  // Where the first line that begins after target and after a line end whatever came before
  // begins: right after a CR whose previous byte is neither an LF nor a NUL and whose next byte
  // is not a NUL (and after the LF that follows it); to when there is none. Nothing when there is
  // none within `within` bytes of target either: the rest is left to one thread.
  [[nodiscard]] Result<std::optional<std::uint64_t>> splitAfter(std::uint64_t target, std::uint64_t to,
                                                                std::uint64_t within) {
    if (target >= to) return to;
    std::uint64_t at = target;  // at >= 1: the scan in pieces begins after the header's line
    for (std::size_t windowSize = FirstSplitWindow;; windowSize = SplitWindow) {
      if (at - target > within) return std::nullopt;
      const std::uint64_t windowStart = at - 1;
      const auto count = whole_->readAt(windowStart, std::span<char>(window_.data(), windowSize));
      if (!count) return std::unexpected(count.error());
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(*count, to - windowStart));
      if (n < 2) return to;
      const char* const bytes = window_.data();
      for (std::size_t i = 1; i + 1 < n; ++i) {
        const void* const cr = std::memchr(bytes + i, '\r', n - 1 - i);
        if (cr == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes);
        // The CRs of a run of LF CR pairs all follow an LF: passed over at once.
        if (bytes[i - 1] == '\n') i = static_cast<std::size_t>(line_chains::chainEnd(bytes + i, bytes + n) - bytes);
        if (bytes[i - 1] == '\n' || bytes[i - 1] == '\0' || bytes[i + 1] == '\0') continue;
        return windowStart + i + (bytes[i + 1] == '\n' ? 2 : 1);
      }
      // A CR as the last byte would leave nothing for a piece after it.
      if (windowStart + n >= to) return to;
      // The last byte looked at again, with the one after it; a short read still moves on.
      at = std::max(at + 1, windowStart + n - 1);
    }
  }

 private:
  // The lines from begin to end, entered in the given state.
  [[nodiscard]] Result<Stretch> run(std::uint64_t begin, std::uint64_t end, ScanState entered) {
    range_->aim(begin, end);
    reader_.restart();
    Stretch stretch{emptyTally(), entered, std::nullopt};
    Silent silent;
    scan_rules::RecordScan<Silent> scan(stretch.tally, silent, entered);
    const auto lines = scan_rules::scanLines(reader_, begin, scan, silent);
    if (!lines) return std::unexpected(lines.error());
    stretch.exit = scan.state();
    if (const auto mark = reader_.endMarkOffset()) stretch.endMark = begin + *mark;
    return stretch;
  }

  // The end of the first separator line that holds no call, from begin to end: nothing when the
  // stretch (or the data) ends first.
  [[nodiscard]] Result<std::optional<std::uint64_t>> fixingLineEnd(std::uint64_t begin, std::uint64_t end) {
    // The line is most often near: small reads first.
    range_->aim(begin, end, SplitWindow);
    reader_.restart();
    for (;;) {
      const auto line = reader_.readLine();
      if (!line) {
        if (line.error().kind == FailureKind::InputPastEndOfFile) return std::nullopt;
        return std::unexpected(line.error());
      }
      if (scan_rules::isSeparator(*line) && scan_rules::findCallTime(*line) == std::string_view::npos) {
        return begin + reader_.offset();
      }
    }
  }

  ByteSource* whole_;
  TextReader reader_;
  RangeSource* range_;
  std::vector<char> window_ = std::vector<char>(SplitWindow);
};

// What the workers and the joining thread share, under one lock.
struct Shared {
  std::mutex lock;
  std::condition_variable roomForWork;  // a worker may take the next piece
  std::condition_variable pieceDone;    // the joining thread may join the next piece
  std::uint64_t nextStart = 0;
  std::size_t nextIndex = 0;
  std::size_t joinedIndex = 0;
  std::size_t maxAhead = 0;  // pieces handed out beyond the joined ones: what bounds the results waiting for the join
  // Set once every worker that could be started is: a thread's start (its stack mapped) waits
  // behind the page faults of workers already reading into fresh blocks, 0.1 to 0.4 ms each.
  bool started = false;
  bool handedAll = false;
  bool stop = false;
  std::map<std::size_t, Result<PieceResult>> done;
};

void work(PieceScanner& scanner, Shared& shared, std::uint64_t to, std::size_t pieceSize) {
  enterWorkerThread();
  // A log may have no place to cut for a long way (NULs, one long line): past this, rather than
  // hold back every piece after it, the rest is read in order by one thread.
  const std::uint64_t searchLimit = std::max<std::uint64_t>(pieceSize, std::uint64_t{4} << 20);
  std::unique_lock guard(shared.lock);
  for (;;) {
    shared.roomForWork.wait(guard, [&] {
      return shared.stop || shared.handedAll ||
             (shared.started && shared.nextIndex < shared.joinedIndex + shared.maxAhead);
    });
    if (shared.stop || shared.handedAll) return;
    // The pieces are cut in file order, each from the end of the one before: neighbours agree,
    // and a log with no place to cut is read once to learn it.
    const std::size_t index = shared.nextIndex++;
    const std::uint64_t begin = shared.nextStart;
    const auto split = scanner.splitAfter(begin + std::min<std::uint64_t>(pieceSize, to - begin), to, searchLimit);
    const std::optional<std::uint64_t> end = split ? *split : std::nullopt;
    if (!end) {
      shared.handedAll = true;
      if (split) {
        PieceResult rest;
        rest.restToOneThread = true;
        shared.done.emplace(index, std::move(rest));
      } else {
        shared.done.emplace(index, std::unexpected(split.error()));
      }
      shared.pieceDone.notify_one();
      shared.roomForWork.notify_all();
      return;
    }
    shared.nextStart = *end;
    if (*end >= to) {
      shared.handedAll = true;
      shared.roomForWork.notify_all();
    }
    guard.unlock();
    auto result = scanner.scan(begin, *end);
    if (result) result->end = *end;
    guard.lock();
    shared.done.emplace(index, std::move(result));
    shared.pieceDone.notify_one();
  }
}

}  // namespace

HourlyTally emptyTally() noexcept {
  HourlyTally tally;
  tally.lastCaller = std::numeric_limits<Real>::quiet_NaN();
  return tally;
}

void joinTally(HourlyTally& into, const HourlyTally& after) noexcept {
  for (std::size_t slot = 0; slot < into.callsByHour.size(); ++slot) {
    const auto sum =
        static_cast<std::uint64_t>(into.callsByHour[slot]) + static_cast<std::uint64_t>(after.callsByHour[slot]);
    into.callsByHour[slot] = static_cast<Real>(std::min(sum, SingleCountLimit));
  }
  if (!std::isnan(after.lastCaller)) {
    if (into.firstCaller == 0) into.firstCaller = after.firstCaller;
    into.lastCaller = after.lastCaller;
  }
  into.droppedCallerNumbers += after.droppedCallerNumbers;
  into.droppedHours += after.droppedHours;
  into.noDigitCallerNumbers += after.noDigitCallerNumbers;
  into.noDigitHours += after.noDigitHours;
  if (!into.firstNoDigitCallerAt) into.firstNoDigitCallerAt = after.firstNoDigitCallerAt;
  if (!into.firstNoDigitHourAt) into.firstNoDigitHourAt = after.firstNoDigitHourAt;
}

std::optional<Result<Joined>> scanInPieces(ByteSource& source, std::uint64_t from, std::uint64_t to, ScanState entered,
                                           const ScanPlan& plan, HourlyTally& tally,
                                           const std::function<void()>& joinedPiece) {
  const unsigned wanted = plan.workers != 0 ? plan.workers : usableWorkers(ScanPlan::MaxWorkers);
  const std::size_t pieceSize = std::max<std::size_t>(plan.pieceSize, 1);
  std::vector<std::unique_ptr<PieceScanner>> scanners;
  for (unsigned i = 0; i < wanted; ++i) scanners.push_back(std::make_unique<PieceScanner>(source));

  Shared shared;
  shared.nextStart = from;
  std::uint64_t joinedUpTo = from;
  shared.maxAhead = std::size_t{2} * wanted;
  std::vector<std::thread> workers;
  {
    // Every signal blocked in the workers (they inherit the mask): only this thread hears one.
    WorkerSignals kept;
    blockSignalsForWorkers(kept);
    for (auto& scanner : scanners) {
      try {
        workers.emplace_back(work, std::ref(*scanner), std::ref(shared), to, pieceSize);
      } catch (const std::system_error&) {
        break;  // fewer workers, or none: no failure of the run
      }
    }
    restoreSignalsAfterWorkers(kept);
  }
  if (workers.empty()) return std::nullopt;
  {
    const std::lock_guard guard(shared.lock);
    shared.started = true;
  }
  shared.roomForWork.notify_all();

  Result<Joined> outcome = Joined{.exit = entered, .endMark = std::nullopt, .restFrom = std::nullopt};
  {
    std::unique_lock guard(shared.lock);
    for (;;) {
      shared.pieceDone.wait(guard, [&] {
        return shared.done.contains(shared.joinedIndex) || (shared.handedAll && shared.joinedIndex == shared.nextIndex);
      });
      const auto next = shared.done.find(shared.joinedIndex);
      if (next == shared.done.end()) break;
      Result<PieceResult> piece = std::move(next->second);
      shared.done.erase(next);
      ++shared.joinedIndex;
      shared.roomForWork.notify_all();
      if (!piece) {
        outcome = std::unexpected(piece.error());
        break;
      }
      if (piece->restToOneThread) {
        outcome->restFrom = joinedUpTo;
        break;
      }
      guard.unlock();
      const Stretch& stretch = outcome->exit == ScanState::SeekingCall ? piece->ifSeeking : piece->ifAwaiting;
      joinTally(tally, stretch.tally);
      outcome->exit = stretch.exit;
      joinedUpTo = piece->end;
      joinedPiece();
      guard.lock();
      if (stretch.endMark) {
        outcome->endMark = stretch.endMark;
        break;
      }
    }
    shared.stop = true;
    shared.roomForWork.notify_all();
  }
  for (auto& worker : workers) worker.join();
  return outcome;
}

}  // namespace scan_pieces

}  // namespace horalux
