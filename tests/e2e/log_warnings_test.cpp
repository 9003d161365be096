// Warnings about a suspect caller log, as the program gives them: one line each on standard error,
// in their order, the status and the bulletins as the log gives them. Their texts, case by case,
// are tested in process (tests/run/log_warnings_test.cpp).
#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

TEST(LogWarnings, OneLineEachOnStandardError) {
  const std::string log = CallerLog().record(1, "10").line("CALLER").line("CALLER  abc").record(2, "xx").bytes();
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", log + "\x1a" + "CALLER  3\r\n");
  const auto outcome = board.run();
  const std::string warning = "horalux: C:\\SF\\WORK\\CALLERS.LOG: warning: ";
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.errors, warning + "a 1Ah byte at offset " + std::to_string(log.size()) +
                                " ends the data, but the file holds " + std::to_string(log.size() + 12) +
                                " bytes: the rest was not read\n" + warning +
                                "1 caller number could not be read and was dropped\n" + warning +
                                "1 caller number holds no digit and reads as 0, in line 7\n" + warning +
                                "the hour of 1 call holds no digit and reads as 0: it counts at hour 00, in line 10\n");
  EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

}  // namespace
}  // namespace horalux::testing
