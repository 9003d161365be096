// The scan in pieces on workers against the scan on one thread, over the same bytes: every count,
// caller, warning count and place, and the 1Ah that ended the data, at piece sizes from a byte to
// the default and with several numbers of workers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scan/scan_caller_log.hpp"
#include "scan/scan_pieces.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"
#include "support/fixed_clock.hpp"
#include "support/log_shapes.hpp"
#include "support/memory_source.hpp"
#include "support/random_log.hpp"

namespace horalux {
namespace {

using testing::CallerLog;
using testing::FixedClock;

struct LastNumber {
  void callerNumber(Real number) { last = number; }
  void scanEnded() { ++ends; }
  Real last = 0;
  int ends = 0;
};

struct Scanned {
  Result<HourlyTally> tally;
  std::optional<std::uint64_t> endMark;
  LastNumber progress;
};

Scanned scanWith(const std::string& bytes, const ScanPlan& plan, std::size_t maxChunk = 0) {
  TextReader reader(std::make_unique<MemoryByteSource>(bytes, maxChunk));
  const FixedClock clock;
  Scanned scanned;
  scanned.tally = scanCallerLog(reader, clock, scanned.progress, plan);
  scanned.endMark = reader.endMarkOffset();
  return scanned;
}

ScanPlan oneThread() { return {.pieceSize = ScanPlan::DefaultPieceSize, .workers = 1, .sequentialBelow = UINT64_MAX}; }
ScanPlan inPieces(std::size_t pieceSize, unsigned workers) {
  return {.pieceSize = pieceSize, .workers = workers, .sequentialBelow = 0};
}

std::uint32_t bits(Real number) { return std::bit_cast<std::uint32_t>(number); }

// Everything the warnings and the bulletins take from a scan.
void expectSame(const Scanned& pieces, const Scanned& one) {
  ASSERT_EQ(pieces.tally.has_value(), one.tally.has_value());
  if (!one.tally) {
    EXPECT_EQ(pieces.tally.error().kind, one.tally.error().kind);
    return;
  }
  const HourlyTally& a = *pieces.tally;
  const HourlyTally& b = *one.tally;
  for (int slot = 0; slot < HourSlotCount; ++slot)
    EXPECT_EQ(a.callsByHour[slot], b.callsByHour[slot]) << "hour " << slot;
  EXPECT_EQ(bits(a.firstCaller), bits(b.firstCaller));
  EXPECT_EQ(bits(a.lastCaller), bits(b.lastCaller));
  EXPECT_EQ(a.droppedCallerNumbers, b.droppedCallerNumbers);
  EXPECT_EQ(a.droppedHours, b.droppedHours);
  EXPECT_EQ(a.noDigitCallerNumbers, b.noDigitCallerNumbers);
  EXPECT_EQ(a.noDigitHours, b.noDigitHours);
  EXPECT_EQ(a.firstNoDigitCallerLine, b.firstNoDigitCallerLine);
  EXPECT_EQ(a.firstNoDigitHourLine, b.firstNoDigitHourLine);
  EXPECT_EQ(a.logStartTime, b.logStartTime);
  EXPECT_EQ(a.headerDroppedLineFeed, b.headerDroppedLineFeed);
  EXPECT_EQ(pieces.endMark, one.endMark);
  // The progress line ends on the number the log reached, read in order.
  EXPECT_EQ(bits(pieces.progress.last), bits(one.progress.last));
  EXPECT_EQ(pieces.progress.ends, 1);
}

void expectPiecesAgree(const std::string& bytes, const std::vector<std::size_t>& pieceSizes,
                       const std::vector<unsigned>& workers) {
  const Scanned one = scanWith(bytes, oneThread());
  for (const std::size_t size : pieceSizes) {
    for (const unsigned count : workers) {
      SCOPED_TRACE("pieces of " + std::to_string(size) + " bytes, " + std::to_string(count) + " workers");
      expectSame(scanWith(bytes, inPieces(size, count)), one);
    }
  }
}

constexpr std::size_t Block = TextReader::BlockSize;

TEST(ScanInPieces, AgreesOnEveryShapeAtEveryPieceSize) {
  std::mt19937 random(20270105);
  for (const auto shape : {testing::LogShape::Board, testing::LogShape::Detail, testing::LogShape::Wide}) {
    for (const bool noisy : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(shape)) + (noisy ? " noisy" : " clean"));
      expectPiecesAgree(testing::shapedLog(random, 300, shape, noisy), {1, 3, 17, 250, 4096}, {1, 3, 8});
    }
  }
}

TEST(ScanInPieces, AgreesAtTheReadersBlockEdgesAndTheDefaultPieceSize) {
  std::mt19937 random(7);
  std::string bytes = testing::shapedLog(random, 40000, testing::LogShape::Detail, true);
  expectPiecesAgree(bytes, {Block - 1, Block, Block + 1, ScanPlan::DefaultPieceSize}, {2, 8});
}

TEST(ScanInPieces, AgreesOnTheGeneratedNearMisses) {
  std::mt19937 random(testing::RandomLogSeed);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    expectPiecesAgree(testing::randomLog(random, round), {1, 2, 5, 64}, {1, 4});
  }
}

// A record with the separator holding a call, then records again: after the edge the state is
// swapped, not fixed, until a separator without one.
std::string separatorHoldingCalls() {
  CallerLog log;
  for (int caller = 1; caller <= 60; ++caller) {
    log.line("CALLER  " + std::to_string(caller));
    log.line("  --- separator that holds a call: led at 0" + std::to_string(caller % 10));
    log.line("    Connection called at 1" + std::to_string(caller % 10) + ":07:30");
    if (caller % 7 == 0) log.line("  -----------");
  }
  return log.bytes();
}

// Records whose lines hold no separator at all: no piece has a line that fixes its state.
std::string noSeparators() {
  CallerLog log;
  for (int caller = 1; caller <= 200; ++caller) {
    log.line("CALLER  " + std::to_string(caller))
        .line("    Connection called at 0" + std::to_string(caller % 10) + ":00");
  }
  return log.bytes();
}

// The first caller numbers are 0 and unreadable: the first one that is not 0 is in a later piece.
std::string firstCallerLate() {
  CallerLog log;
  for (int i = 0; i < 40; ++i) log.line("CALLER  0").line("CALLER  x").line("CALLER").record(0, "05");
  log.record(-0, "06").line("CALLER  -0").record(77, "07").record(78, "08");
  return log.bytes();
}

// A 1Ah in a later piece ends the data there: nothing after it counts, though later pieces hold
// records (and a read error would not matter either).
std::string endMarkLate() {
  CallerLog log;
  for (int caller = 1; caller <= 100; ++caller) log.record(caller, "09");
  std::string bytes = log.bytes() + "\x1a";
  for (int caller = 101; caller <= 200; ++caller)
    bytes += CallerLog().record(caller, "10").bytes().substr(CallerLog().bytes().size());
  return bytes + "\x1a trailing";
}

// Lines that end in NULs and LF CR pairs: no piece may begin after such a CR.
std::string oddLineEnds() {
  CallerLog log;
  for (int caller = 1; caller <= 80; ++caller) {
    log.record(caller, {'1', static_cast<char>('0' + caller % 10)});
    log.line(std::string("a\0", 2)).line("b\n").line(std::string("\0c", 2)).line("\n\r\n\rCALLER  5");
  }
  return log.bytes() + std::string(300, '\0') + "\r\n\r\r" + CallerLog().record(999, "23").bytes();
}

// Runs of LF CR pairs of many lengths (past the 16 bytes the chain search takes a step, past the
// cut search's 64 KiB window and past the reader's block), between records, in both of their
// readings: right after a line's CR LF the whole run lies inside one line (each CR follows an LF
// of the line); after a CR alone each of its CRs ends an empty line. Only the second may be cut.
std::string pairs(std::size_t count) {
  std::string run;
  for (std::size_t i = 0; i < count; ++i) run += "\n\r";
  return run;
}

std::string lfCrRuns() {
  CallerLog log;
  std::string bytes = log.bytes();
  const std::size_t lengths[] = {1, 7, 8, 9, 16, 17, 40, 33000, 600000};
  int caller = 0;
  for (const std::size_t length : lengths) {
    for (const bool emptyLines : {false, true}) {
      ++caller;
      bytes +=
          CallerLog().record(caller, {'1', static_cast<char>('0' + caller % 10)}).bytes().substr(log.bytes().size());
      if (emptyLines) bytes += "x\r";
      bytes += pairs(length);
      // A call glued to the run: a line of its own only where the run's CRs end lines (a piece
      // that began inside a run read as one line would count it).
      bytes += "    Connection called at 2";
      bytes += static_cast<char>('0' + caller % 4);
      bytes += ":07:30\r\n";
    }
  }
  return bytes + CallerLog().record(999, "23").bytes().substr(log.bytes().size());
}

struct EdgeCase {
  const char* name;
  std::string (*log)();
};

class JoinAtPieceEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(JoinAtPieceEdges, AgreesWithOneThread) {
  expectPiecesAgree(GetParam().log(), {1, 2, 3, 5, 9, 31, 100, 1000}, {1, 2, 5});
}

INSTANTIATE_TEST_SUITE_P(Logs, JoinAtPieceEdges,
                         ::testing::Values(EdgeCase{"SeparatorsHoldingCalls", separatorHoldingCalls},
                                           EdgeCase{"NoSeparators", noSeparators},
                                           EdgeCase{"FirstCallerLate", firstCallerLate},
                                           EdgeCase{"EndMarkLate", endMarkLate}, EdgeCase{"OddLineEnds", oddLineEnds},
                                           EdgeCase{"LfCrRuns", lfCrRuns},
                                           EdgeCase{"NoDigits",
                                                    [] {
                                                      CallerLog log;
                                                      for (int i = 1; i <= 50; ++i)
                                                        log.record(i, {'0', static_cast<char>('0' + i % 10)});
                                                      for (int i = 0; i < 5; ++i)
                                                        log.line("CALLER  abc").record(3, "x:");
                                                      return log.bytes();
                                                    }}),
                         testing::CaseName());

// A read error anywhere before the data end ends the scan with it, as on one thread.
TEST(ScanInPieces, AgreesWhenARunOfLfCrPairsIsTooLongToCutAfter) {
  for (const bool emptyLines : {false, true}) {
    SCOPED_TRACE(emptyLines ? "empty lines" : "one line");
    CallerLog log;
    for (int caller = 1; caller <= 50; ++caller) log.record(caller, "07");
    std::string bytes =
        log.bytes() + (emptyLines ? "x\r" : "") + pairs(std::size_t{3} << 20) + "    Connection called at 21:07:30\r\n";
    for (int caller = 51; caller <= 90; ++caller)
      bytes += CallerLog().record(caller, "08").bytes().substr(CallerLog().bytes().size());
    expectPiecesAgree(bytes, {1000, Block, ScanPlan::DefaultPieceSize}, {2, 5});
  }
}

TEST(ScanInPieces, ReadErrorIsTheScansFailure) {
  CallerLog log;
  for (int caller = 1; caller <= 300; ++caller) log.record(caller, "11");
  const std::string bytes = log.bytes();
  for (const std::size_t at : {bytes.size() / 3, bytes.size() - 10}) {
    auto source = std::make_unique<MemoryByteSource>(bytes);
    source->failAt(at, RunFailure{FailureKind::PathFileAccessError});
    TextReader reader(std::move(source));
    const FixedClock clock;
    LastNumber progress;
    const auto scanned = scanCallerLog(reader, clock, progress, inPieces(100, 4));
    ASSERT_FALSE(scanned.has_value());
    EXPECT_EQ(scanned.error().kind, FailureKind::PathFileAccessError);
    EXPECT_EQ(progress.ends, 1);
  }
}

// The join adds counts as whole numbers and stores them as singles: past 2^24 a count stays
// there, as adding 1 to a single again and again leaves it.
TEST(JoinTally, CountsSaturateAsASingleDoes) {
  constexpr Real Limit = 16777216.0F;
  HourlyTally into;
  into.callsByHour[3] = Limit - 2;
  HourlyTally after = scan_pieces::emptyTally();
  after.callsByHour[3] = 5;
  after.callsByHour[4] = Limit;
  scan_pieces::joinTally(into, after);
  EXPECT_EQ(into.callsByHour[3], Limit);
  EXPECT_EQ(into.callsByHour[4], Limit);
  Real repeated = Limit - 2;
  for (int i = 0; i < 5; ++i) repeated += 1;
  EXPECT_EQ(into.callsByHour[3], repeated);
  // A stretch that took no caller number leaves both callers as they were.
  into.firstCaller = 5;
  into.lastCaller = 9;
  scan_pieces::joinTally(into, scan_pieces::emptyTally());
  EXPECT_EQ(into.firstCaller, 5);
  EXPECT_EQ(into.lastCaller, 9);
}

}  // namespace
}  // namespace horalux
