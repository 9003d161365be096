// The bulletins of a small board, byte for byte, from a real run of the program.
#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/worked_example.hpp"

namespace horalux::testing {
namespace {

TEST(WorkedExample, BothBulletinsAreExact) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG",
              CallerLog().record(21, "09").record(22, "09").record(23, "14").record(24, "09").bytes());

  const RunOutcome outcome = board.run({.fakeTime = "1997-01-03 09:30:00"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.output, "");

  const auto bbs = board.read("SF/DISPLAY/HOURS.BBS");
  const auto clr = board.read("SF/DISPLAY/HOURS.CLR");
  ASSERT_TRUE(bbs && clr);
  EXPECT_EQ(bbs->size(), 1858u);
  EXPECT_EQ(*bbs, workedExampleBbs());

  EXPECT_EQ(clr->size(), 6828u);
  EXPECT_EQ(clr->substr(0, 3), "\x0C\r\n");
  EXPECT_EQ(clr->substr(3, 12), "\x1B[0;36;40;1m");
  EXPECT_EQ(clr->substr(clr->size() - 9), "\xBC\r\n\x1B[0m\r\n");
  // The coloured file is the plain one with colour sequences in front of its parts, and the
  // reset as a line of its own at the end.
  EXPECT_EQ(withoutColours(*clr), workedExampleBbs() + "\r\n");
}

TEST(WorkedExample, TimeIsRoundedToTheNearestSecond) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(5, "12").bytes());

  const RunOutcome outcome = board.run({.fakeTime = "2026-12-31 23:59:59.6"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  // The hour turns over, the date stays.
  EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).toLine, " TO  : 12-31-26 @ 00:00:00 : Caller #  5");
}

}  // namespace
}  // namespace horalux::testing
