// How whole runs show the calls of caller logs in the plain bulletin: the cells, the From and TO
// lines. The record rules themselves, case by case, are tested on the scan in process
// (tests/scan/scan_caller_log_test.cpp).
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

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCases,
    ::testing::Values(ScanCase{"ThreeLineRecord",
                               Header + "CALLER  1234\r\n" + callAt(20, "14") + Separator,
                               {{14, " 1"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  1234",
                               " 1234"},
                      ScanCase{"NinetyNineAndMore",
                               manyCalls(99, "04") + manyCalls(100, "05").substr(Header.size()),
                               {{4, "99"}, {5, "LG"}},
                               "From : 01-02-97 @ 08:15:00 : Caller #  1",
                               " 100"},
                      // A comma cuts the header.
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
                          " 0"}),
    CaseName());

}  // namespace
}  // namespace horalux::testing
