// Warnings about a suspect caller log, in process: the log scanned from memory, the warnings'
// texts from what the scan and the reader met. A clean log gives none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/log_warnings.hpp"
#include "scan/scan_caller_log.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"
#include "support/fixed_clock.hpp"
#include "support/memory_source.hpp"

namespace horalux {
namespace {

using testing::CallerLog;
using testing::CaseName;

struct Silent {
  void callerNumber(Real) {}
  void scanEnded() {}
};

std::vector<std::string> warningsOf(std::string bytes, std::size_t maxChunk = 0) {
  const std::size_t size = bytes.size();
  TextReader reader(std::make_unique<MemoryByteSource>(std::move(bytes), maxChunk));
  testing::FixedClock clock;
  Silent progress;
  const auto tally = scanCallerLog(reader, clock, progress);
  EXPECT_TRUE(tally.has_value());
  if (!tally) return {};
  return logWarnings(*tally, {reader.endMarkOffset(), size});
}

std::string withLfAlone(std::string bytes) {
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;) bytes.erase(at, 1);
  return bytes;
}

// The lines of a log with a header and records after it, without the header.
std::string records(CallerLog log) { return log.bytes().substr(CallerLog().bytes().size()); }

const std::string TwoCalls = CallerLog().record(1, "10").record(2, "11").bytes();
const std::string ThirdCall = records(CallerLog().record(3, "12"));

struct WarningCase {
  const char* name;
  std::string log;
  std::vector<std::string> warnings;
};

class LogWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(LogWarnings, SaysWhatTheLogHolds) {
  const WarningCase& c = GetParam();
  EXPECT_EQ(warningsOf(c.log), c.warnings);
  // Lines and numbers across the reader's blocks give the same lines.
  EXPECT_EQ(warningsOf(c.log, 7), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogWarnings,
    ::testing::Values(
        WarningCase{"CleanLog", TwoCalls, {}},
        // The DOS end-of-file byte as the file's last byte is as a board writes it.
        WarningCase{"EndMarkAtTheEnd", TwoCalls + "\x1a", {}},
        WarningCase{"EndMarkBeforeTheEnd",
                    TwoCalls + "\x1a" + ThirdCall,
                    {"a 1Ah byte at offset " + std::to_string(TwoCalls.size()) + " ends the data, but the file holds " +
                     std::to_string(TwoCalls.size() + 1 + ThirdCall.size()) + " bytes: the rest was not read"}},
        WarningCase{"LineFeedsAlone",
                    withLfAlone(TwoCalls),
                    {"the header line holds an LF byte: the log's lines end with LF alone, so it reads as one line "
                     "(they must end with CR LF)"}},
        WarningCase{
            "HeaderThreeColumnsOff",
            "*** Cedar Hollow BBS caller log from   08:15:00 on 01-02-97\r\n" + records(CallerLog().record(1, "10")),
            {"the header's time at column 37 is \"   08:15\", not of the form hh:mm:ss; the bulletins show it "
             "as it stands",
             "the header's date at column 49 is \"on 01-02\", not of the form mm-dd-yy; the bulletins show it "
             "as it stands"}},
        WarningCase{"UnreadableCallerNumbersAndHours",
                    CallerLog().record(1, "10").line("CALLER").line("CALLER  1E39").bytes() +
                        records(CallerLog().record(2, "99").record(3, "-5").record(4, "11")),
                    {"2 caller numbers could not be read and were dropped",
                     "the hour of 2 calls could not be read or lay outside 0 to 24: they were not counted"}},
        WarningCase{"OneOfEach",
                    CallerLog().record(1, "10").line("CALLER").record(2, "25").bytes(),
                    {"1 caller number could not be read and was dropped",
                     "the hour of 1 call could not be read or lay outside 0 to 24: it was not counted"}},
        // Lines 2 to 5 the first record, 6 to 9 the second: its caller line is line 6, its call line 8.
        WarningCase{"NoDigitInOneOfEach",
                    CallerLog()
                        .record(1, "10")
                        .line("CALLER  abc")
                        .line("")
                        .line("  Connection called at xx:05:33")
                        .line(" ---")
                        .bytes(),
                    {"1 caller number holds no digit and reads as 0, in line 6",
                     "the hour of 1 call holds no digit and reads as 0: it counts at hour 00, in line 8"}},
        // Blanks, a sign or a point alone, an empty number, "&H" with no digit: all read as 0.
        WarningCase{"NoDigitsCountedFromTheFirst",
                    CallerLog().record(1, "10").bytes() + records(CallerLog().record(2, " .")) +
                        "CALLER  \r\nCALLER  &H\r\n" + records(CallerLog().record(3, "-").record(4, "")) +
                        "CALLER    +\r\n",
                    {"3 caller numbers hold no digit and read as 0, the first in line 10",
                     "the hours of 3 calls hold no digit and read as 0: they count at hour 00, the first in line 8"}},
        // The first line after the header's field is the rest of the header's line: line 1.
        WarningCase{"NoDigitInTheHeadersLine",
                    "Cedar Hollow node 1 caller log begun08:15:00 on 01-02-97,CALLER  x\r\n" +
                        records(CallerLog().record(1, "10")),
                    {"1 caller number holds no digit and reads as 0, in line 1"}},
        // LF CR inside a line ends nothing, NULs are passed over: the lines as the reader splits them.
        WarningCase{"NoDigitLineAfterOddLineEnds",
                    CallerLog().line("detail\n\rstill the same line").line(std::string("a\n\0\rb", 5)).bytes() +
                        "CALLER  ?\r\n",
                    {"1 caller number holds no digit and reads as 0, in line 4"}}),
    CaseName());

// What is a digit to the number rule, and what reads as 0 without one.
TEST(ReadsNoDigit, FollowsTheNumberRule) {
  for (const char* text : {"", " ", "abc", "+", "-", ".", "- .", "&H", "&O", "&", "&HG", "&O9", "x5", "E5", "\t\n"}) {
    EXPECT_TRUE(readsNoDigit(text)) << '"' << text << '"';
  }
  for (const char* text : {"0", " 7", "-0", ".5", "- . 5", "&H0", "&7", "&o1", "0abc", "1 2"}) {
    EXPECT_FALSE(readsNoDigit(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace horalux
