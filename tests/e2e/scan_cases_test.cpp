// How whole runs count the calls of unusual caller logs, read back from the plain bulletin.
#include <gtest/gtest.h>

#include <map>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

using namespace std::string_literals;

// One unusual log and what the plain bulletin must say of it. The cases below fill the fields by
// position, so a field put in the middle shifts them all.
struct ScanCase {
  const char* name;
  // Not a C string: NulBytesAreDropped has NUL bytes inside its log, and a char pointer would end
  // at the first.
  std::string log;
  std::map<int, std::string> counts;  // hour -> count cell; every other hour " 0"
  const char* fromLine;
  const char* toCaller;  // the TO line's caller number text
};

// A log without records is the header alone; its date and time come back in the FROM line.
const std::string Header = CallerLog().bytes();
// Ends a record: after it the next call-time line counts again.
const std::string Separator = "  ----------------------------------------\r\n";

// A call-time line whose marker starts at the given column, counted from 1: callAt(15, "06") is
// fourteen x and then "led at 06:00:00". Column 0 would wrap to a huge length and throw.
std::string callAt(int column, const std::string& hour) {
  return std::string(static_cast<std::size_t>(column - 1), 'x') + "led at " + hour + ":00:00\r\n";
}

// A whole log, header included, of callers 1 to count in the same hour. To append one to another,
// cut its header off with substr(Header.size()), or that header stands among the records.
std::string manyCalls(int count, const std::string& hour) {
  CallerLog log;
  for (int caller = 1; caller <= count; ++caller) log.record(caller, hour);
  return log.bytes();
}

class ScanCases : public ::testing::TestWithParam<ScanCase> {};

// Once a record has had its call, the rest of it is passed over. In SecondCallOfARecordIgnored
// caller 5 calls at 01, so the line at 02 and CALLER 6 do not count; after the separator the call
// at 03 does, and FROM and TO both name caller 5.
TEST_P(ScanCases, CountOneCallPerRecord) {
  const ScanCase& c = GetParam();
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", c.log);
  const auto outcome = board.run();
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output;

  const auto facts = readBulletin(*board.read("SF/DISPLAY/HOURS.BBS"));
  for (int hour = 0; hour < 24; ++hour) {
    // Cells are two characters wide, hence the blank before the zero. The count() comes first
    // because at() throws for an hour the case does not list.
    const auto expected = c.counts.count(hour) ? c.counts.at(hour) : std::string(" 0");
    EXPECT_EQ(facts.countCells[hour], expected) << "hour " << hour;
  }
  EXPECT_EQ(facts.fromLine, c.fromLine);
  // The date and time are the board's frozen clock, the same for each case. toCaller brings its
  // own leading blank, so " 58" stands two blanks after the #.
  EXPECT_EQ(facts.toLine, std::string(" TO  : 01-03-97 @ 09:30:00 : Caller # ") + c.toCaller);
}

// The FROM line under the usual header when no caller number was taken: the number stays 0.
const char* const From0 = "From : 01-02-97 @ 08:15:00 : Caller #  0";

// In HourTexts "9:" counts as hour 9 and a missing hour as 0, while 24, -1 and 99 lie outside 0 to
// 23 and count nowhere. In ShortCallerLinesAreDroppedNotFatal the first usable number, 57, goes to
// FROM and the last, 58, to TO; "1.5%" does not replace it. A cell holds 99 at most, so 100 calls
// show as LG.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCases,
    ::testing::Values(ScanCase{"ThreeLineRecord",
                               Header + "CALLER  1234\r\n" + callAt(20, "14") + Separator,
                               {{14, " 1"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  1234",
                               " 1234"},
                      ScanCase{"MarkerAtColumn14IsNoCall",
                               Header + callAt(14, "05") + callAt(15, "06") + Separator,
                               {{6, " 1"}},
                               From0,
                               " 0"},
                      ScanCase{"SecondCallOfARecordIgnored",
                               Header + "CALLER  5\r\n" + callAt(15, "01") + callAt(15, "02") + "CALLER  6\r\n" +
                                   Separator + callAt(15, "03"),
                               {{1, " 1"}, {3, " 1"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  5",
                               " 5"},
                      ScanCase{"HourTexts",
                               Header + callAt(15, "9:") + Separator + callAt(15, "07") + Separator +
                                   "xxxxxxxxxxxxxxled at \r\n" + Separator + callAt(15, "24") + Separator +
                                   callAt(15, "-1") + Separator + callAt(15, "99") + Separator + callAt(15, "23"),
                               {{9, " 1"}, {7, " 1"}, {0, " 1"}, {23, " 1"}},
                               From0,
                               " 0"},
                      // A record whose hour cannot be counted still had its call: its second call-time line
                      // stays uncounted.
                      ScanCase{"UncountableHourStillEndsTheRecord",
                               Header + callAt(15, "-5") + callAt(15, "20") + Separator + callAt(15, "02"),
                               {{2, " 1"}},
                               From0,
                               " 0"},
                      ScanCase{"ShortCallerLinesAreDroppedNotFatal",
                               Header + "CALLER\r\nCALLER \r\nCALLER  \r\nCALLER  57\r\n" + callAt(15, "12") +
                                   Separator + "CALLER  58%x\r\nCALLER  1.5%\r\n" + callAt(15, "13"),
                               {{12, " 1"}, {13, " 1"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  57",
                               " 58"},
                      ScanCase{"NinetyNineAndMore",
                               manyCalls(99, "04") + manyCalls(100, "05").substr(Header.size()),
                               {{4, "99"}, {5, "LG"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  1",
                               " 100"},
                      // Blanks in front of the header shift its columns; a comma cuts it.
                      ScanCase{"HeaderWithLeadingBlanks", "    " + Header + callAt(15, "02"), {{2, " 1"}}, From0, " 0"},
                      ScanCase{"HeaderWithComma",
                               "Caller log of Cedar,xxxxxxxxxxxxxxxled at 11:00\r\n" + Separator + callAt(15, "02"),
                               {{11, " 1"}, {2, " 1"}},
                               "From :  @  : Caller #  0",
                               " 0"},
                      // LF alone ends no line: the header runs to the first comma and the rest is one line.
                      ScanCase{
                          "LineFeedsOnly",
                          "Header line, then\nCALLER  3\nxxxxxxxxxxxxxxled at 16\n  ---\nxxxxxxxxxxxxxxled at 17\n",
                          {{16, " 1"}},
                          "From :  @  : Caller #  0",
                          " 0"},
                      ScanCase{"CarriageReturnsOnly",
                               "H\rCALLER  8\rxxxxxxxxxxxxxxled at 18\r  ---\r",
                               {{18, " 1"}},
                               "From :  @  : Caller #  8",
                               " 8"},
                      ScanCase{"NulBytesAreDropped",
                               Header + "CAL\0LER  4\r\nxxxxx\0xxxxxxxxxled at 1\0"
                                        "9\r\n"s,
                               {{19, " 1"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  4",
                               " 4"},
                      ScanCase{"CtrlZEndsTheData",
                               Header + callAt(15, "21") + Separator + "\x1A" + callAt(15, "22"),
                               {{21, " 1"}},
                               From0,
                               " 0"}),
    CaseName());

}  // namespace
}  // namespace horalux::testing
