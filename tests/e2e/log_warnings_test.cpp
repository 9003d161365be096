// Warnings about a suspect caller log: one line each on standard error, the status and the
// bulletins as the log gives them; a clean log gives none.
#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

// Only warnings begin like this; the line that no call was counted has "horalux: " alone before
// it.
const std::string Warning = "horalux: C:\\SF\\WORK\\CALLERS.LOG: warning: ";
const std::string TwoCalls = CallerLog().record(1, "10").record(2, "11").bytes();

// Erasing the CR moves its LF to the same position, where the search goes on, so no pair is
// missed. A CR without an LF after it stays.
std::string withLfAlone(std::string bytes) {
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;) bytes.erase(at, 1);
  return bytes;
}

struct WarningCase {
  const char* name;
  std::string log;
  int status;
  std::string errors;
};

class LogWarnings : public ::testing::TestWithParam<WarningCase> {};

// Standard error is compared whole, so the order of the warnings counts and an extra line fails.
// The board starts without bulletins, which is why one may exist only if the status is 0.
TEST_P(LogWarnings, OneLineEachOnStandardError) {
  const WarningCase& c = GetParam();
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", c.log);
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, c.status);
  EXPECT_EQ(outcome.errors, c.errors);
  EXPECT_EQ(board.exists("SF/DISPLAY/HOURS.BBS"), c.status == 0);
}

// Taking substr from the size of an empty CallerLog cuts off the header, so records can be joined
// to a log that has one. EndMarkBeforeTheEnd keeps the second header, and its bytes count in the
// file's size. The mark's offset is TwoCalls.size(), as offsets start at 0. In
// HeaderThreeColumnsOff the text up to "from" fills 36 columns and three spaces follow, so the
// eight characters from column 37 are "   08:15" and those from column 49 "on 01-02". Hours 99 and
// -5 make the two uncounted calls; 10 and 11 still count, hence status 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogWarnings,
    ::testing::Values(
        WarningCase{"CleanLog", TwoCalls, 0, ""},
        // The DOS end-of-file byte as the file's last byte is as a board writes it.
        WarningCase{"EndMarkAtTheEnd", TwoCalls + "\x1a", 0, ""},
        WarningCase{"EndMarkBeforeTheEnd", TwoCalls + "\x1a" + CallerLog().record(3, "12").bytes(), 0,
                    Warning + "a 1Ah byte at offset " + std::to_string(TwoCalls.size()) +
                        " ends the data, but the file holds " +
                        std::to_string(TwoCalls.size() + 1 + CallerLog().record(3, "12").bytes().size()) +
                        " bytes: the rest was not read\n"},
        WarningCase{"LineFeedsAlone", withLfAlone(TwoCalls), 1,
                    Warning + "the header line holds an LF byte: the log's lines end with LF alone, so it reads as one "
                              "line (they must end with CR LF)\n"
                              "horalux: no call was counted in C:\\SF\\WORK\\CALLERS.LOG\n"},
        WarningCase{"HeaderThreeColumnsOff",
                    "*** Cedar Hollow BBS caller log from   08:15:00 on 01-02-97\r\n" +
                        CallerLog().record(1, "10").bytes().substr(CallerLog().bytes().size()),
                    0,
                    Warning +
                        "the header's time at column 37 is \"   08:15\", not of the form hh:mm:ss; the bulletins "
                        "show it as it stands\n" +
                        Warning +
                        "the header's date at column 49 is \"on 01-02\", not of the form mm-dd-yy; the bulletins "
                        "show it as it stands\n"},
        WarningCase{
            "UnreadableCallerNumbersAndHours",
            CallerLog().record(1, "10").line("CALLER").line("CALLER  1E39").bytes() +
                CallerLog().record(2, "99").record(3, "-5").record(4, "11").bytes().substr(CallerLog().bytes().size()),
            0,
            Warning + "2 caller numbers could not be read and were dropped\n" + Warning +
                "the hour of 2 calls could not be read or lay outside 0 to 24: they were not counted\n"},
        WarningCase{"OneOfEach", CallerLog().record(1, "10").line("CALLER").record(2, "25").bytes(), 0,
                    Warning + "1 caller number could not be read and was dropped\n" + Warning +
                        "the hour of 1 call could not be read or lay outside 0 to 24: it was not counted\n"}),
    CaseName());

}  // namespace
}  // namespace horalux::testing
