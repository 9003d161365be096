// The caller log changing while the scan reads it, at a chosen read of the run (the fault library
// appends to the log or cuts it right before that read): the run ends normally with whole
// bulletins, or with the failure report, and never crashes.
#include <gtest/gtest.h>

#include <fstream>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

// Several of the reader's blocks: the changes meet the scan in the middle of the log.
constexpr int LogRecords = 36000;  // of about 165 bytes: some 6 MB
constexpr int MoreRecords = 2100;

std::string logOf(int firstCaller, int records) {
  CallerLog log;
  for (int i = 0; i < records; ++i) log.record(firstCaller + i, i % 3 == 0 ? "05" : "22");
  return log.bytes();
}

// The records of a log without its header, to be appended.
std::string moreRecords() {
  const std::string more = logOf(LogRecords + 1, MoreRecords);
  return more.substr(more.find("\r\n") + 2);
}

void prepare(const Board& board) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", logOf(1, LogRecords));
}

// The reads of a run without changes: the last ones are the log's (the settings file is read first).
long readsOfAPlainRun() {
  Board board;
  prepare(board);
  const auto outcome = runWithFaults(board, {.kinds = "read"});
  EXPECT_EQ(outcome.run.exitStatus, 0);
  return outcome.counted;
}

// The Total line of whole bulletins: the plain one readable as a bulletin, the coloured one the
// same text.
long totalOfWholeBulletins(const Board& board) {
  const auto bbs = board.read("SF/DISPLAY/HOURS.BBS");
  const auto clr = board.read("SF/DISPLAY/HOURS.CLR");
  if (!bbs || !clr) {
    ADD_FAILURE() << "a bulletin is missing";
    return -1;
  }
  EXPECT_EQ(withoutColours(*clr), *bbs + "\r\n");
  const std::string total = readBulletin(*bbs).totalLine;
  const std::string label = "Total Callers :";
  EXPECT_TRUE(total.starts_with(label)) << total;
  return std::stol(total.substr(label.size()));
}

// The log is read as it stood when it was opened: records appended meanwhile count in the next run.
TEST(LogChangesDuringScan, AppendedRecordsCountInTheNextRun) {
  const long reads = readsOfAPlainRun();
  ASSERT_GT(reads, 5);
  // At the last read (the one that met the end), and at reads before it.
  for (const long nth : {reads, reads - 1, reads - 3}) {
    SCOPED_TRACE("appended at read " + std::to_string(nth) + " of " + std::to_string(reads));
    Board board;
    prepare(board);
    // Inside the board's own scratch directory, which goes with it.
    const auto more = board.root() / "appended-records";
    std::ofstream(more, std::ios::binary) << moreRecords();
    const auto outcome = runWithFaults(board, {.nth = nth, .kinds = "read", .grow = more});
    EXPECT_EQ(outcome.injected.size(), 1U);
    EXPECT_EQ(outcome.run.exitStatus, 0) << outcome.run.output;
    EXPECT_EQ(outcome.run.output, "");
    EXPECT_EQ(totalOfWholeBulletins(board), LogRecords);
    const auto next = board.run();
    EXPECT_EQ(next.exitStatus, 0);
    EXPECT_EQ(totalOfWholeBulletins(board), LogRecords + MoreRecords);
  }
}

TEST(LogChangesDuringScan, CutLogEndsNormallyOrWithTheReport) {
  const long reads = readsOfAPlainRun();
  ASSERT_GT(reads, 5);
  const long size = static_cast<long>(logOf(1, LogRecords).size());
  // Cut behind the part already read, inside a record of a later block, and to nothing.
  for (const long nth : {reads - 1, reads - 3}) {
    for (const long cut : {size - 1001, size / 2 + 37, 0L}) {
      SCOPED_TRACE("cut to " + std::to_string(cut) + " at read " + std::to_string(nth));
      Board board;
      prepare(board);
      const auto outcome = runWithFaults(board, {.nth = nth, .kinds = "read", .cut = cut});
      EXPECT_EQ(outcome.injected.size(), 1U);
      ASSERT_FALSE(outcome.run.timedOut);
      EXPECT_EQ(outcome.run.signal, 0);
      if (outcome.run.exitStatus == 0) {
        EXPECT_EQ(outcome.run.output, "");
        // Each cut falls before the end of the log has been read.
        EXPECT_LT(totalOfWholeBulletins(board), LogRecords);
      } else {
        EXPECT_EQ(outcome.run.exitStatus, 1);
        EXPECT_EQ(outcome.run.output, "\r\nPath/File access error in scanCallerLog\r\n");
      }
    }
  }
}

}  // namespace
}  // namespace horalux::testing
