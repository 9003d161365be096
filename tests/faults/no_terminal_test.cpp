// Runs with nobody at the keyboard: no controlling terminal (Board starts every run in a session
// of its own), standard input left open with nothing coming, or every standard stream closed.
// The program never waits, and no file it opens stands in for a closed stream.
#include <gtest/gtest.h>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono_literals;

const std::string Log = CallerLog().record(4, "16").record(5, "16").bytes();

TEST(NoTerminal, NormalRunNeverReadsAnInputLeftOpen) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", Log);
  const auto outcome = board.run({.holdInputOpen = true});
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).countCells[16], " 2");
}

TEST(NoTerminal, FailureReportWaitsForNoKey) {
  Board board;
  board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\NOWHERE");
  board.write("SF/WORK/CALLERS.LOG", Log);
  const auto outcome = board.run({.holdInputOpen = true});
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath not found in writeBulletins\r\n");
  EXPECT_LT(outcome.elapsed, 5s);
}

// With standard output closed, the failure report must not land in a file the program opened.
TEST(NoTerminal, EveryStandardStreamClosed) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "failure report" : "normal run");
    Board board;
    board.writeStandardSettings("HOURS", "C:\\SF\\WORK", failing ? "C:\\SF\\NOWHERE" : "C:\\SF\\DISPLAY");
    board.write("SF/WORK/CALLERS.LOG", Log);
    const auto settings = board.read("SF/WORK/HORALUX.CFG");
    const auto outcome = board.run({.closeInput = true, .closeOutput = true});
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, failing ? 1 : 0);
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
    EXPECT_EQ(board.read("SF/WORK/CALLERS.LOG"), Log);
    EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
    if (!failing) {
      const auto bbs = board.read("SF/DISPLAY/HOURS.BBS");
      ASSERT_TRUE(bbs);
      EXPECT_EQ(readBulletin(*bbs).countCells[16], " 2");
      EXPECT_EQ(withoutColours(*board.read("SF/DISPLAY/HOURS.CLR")), *bbs + "\r\n");
    }
  }
}

// The questions with every stream closed: the report of an input that has ended, at once.
TEST(NoTerminal, QuestionsWithEveryStreamClosed) {
  Board board;
  board.makeDirectories("SF/WORK");
  board.write("SF/WORK/CALLERS.LOG", Log);
  const auto outcome = board.run({.closeInput = true, .closeOutput = true});
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_FALSE(board.exists("SF/WORK/HORALUX.CFG"));
  EXPECT_EQ(board.read("SF/WORK/CALLERS.LOG"), Log);
}

}  // namespace
}  // namespace horalux::testing
