// The caller log scan, fed from logs held in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "scan/scan_caller_log.hpp"
#include "support/case_name.hpp"
#include "support/fixed_clock.hpp"
#include "support/memory_source.hpp"
#include "support/record_model.hpp"
#include "text/number.hpp"
#include "text/text_value.hpp"

namespace horalux {
namespace {

using testing::FixedClock;

using namespace std::string_literals;

class RecordingProgress final {
 public:
  void callerNumber(Real lastCaller) {
    EXPECT_EQ(ends, 0) << "a caller number after the end of the scan";
    shown.push_back(lastCaller);
  }
  void scanEnded() { ++ends; }
  std::vector<Real> shown;
  int ends = 0;
};

// Time since which the log runs at column 37, its date at column 49.
std::string headerLine() {
  std::string header = "Cedar Hollow node 1 caller log begun";
  header.resize(36, ' ');
  return header + "08:15:00 on 01-02-97";
}

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Scanned {
  Result<HourlyTally> tally;
  std::vector<Real> shown;
  int clockReadings = 0;
  int progressEnds = 0;
};

Scanned scanBytes(std::string bytes, std::size_t maxChunk = 0) {
  TextReader reader(std::make_unique<MemoryByteSource>(std::move(bytes), maxChunk));
  FixedClock clock;
  RecordingProgress progress;
  auto tally = scanCallerLog(reader, clock, progress);
  return {std::move(tally), std::move(progress.shown), clock.readings, progress.ends};
}

// The counted slots other than 0, so a case names only what it expects.
std::map<int, Real> countedSlots(const HourlyTally& tally) {
  std::map<int, Real> counted;
  for (int slot = 0; slot < HourSlotCount; ++slot) {
    if (tally.callsByHour[static_cast<std::size_t>(slot)] != 0)
      counted[slot] = tally.callsByHour[static_cast<std::size_t>(slot)];
  }
  return counted;
}

// 13 and 14 characters in front of the marker put it at columns 14 and 15.
const std::string Before14(13, '.');
const std::string Before15(14, '.');
const std::string CallAt(const std::string& hour) { return "  Connection called at " + hour; }

struct LogCase {
  const char* name;
  std::vector<std::string> lines;  // after the header
  std::map<int, Real> counted;
  Real firstCaller;
  Real lastCaller;
};

class ScanCases : public ::testing::TestWithParam<LogCase> {};

TEST_P(ScanCases, CountsOneCallPerRecord) {
  const LogCase& c = GetParam();
  const Scanned scanned = scanBytes(headerLine() + "\r\n" + crlfLines(c.lines));
  ASSERT_TRUE(scanned.tally.has_value()) << scanned.tally.error().message();
  EXPECT_EQ(countedSlots(*scanned.tally), c.counted);
  EXPECT_EQ(scanned.tally->firstCaller, c.firstCaller);
  EXPECT_EQ(scanned.tally->lastCaller, c.lastCaller);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ScanCases,
    ::testing::Values(
        LogCase{"HeaderOnly", {}, {}, 0, 0},
        LogCase{
            "ThreeLineRecord", {"CALLER  1234", std::string(19, '.') + "led at 14:02", "  ---"}, {{14, 1}}, 1234, 1234},
        LogCase{"MarkerAtColumn14", {"CALLER  5", Before14 + "led at 14", "  ---"}, {}, 5, 5},
        LogCase{"MarkerAtColumn15", {"CALLER  5", Before15 + "led at 14", "  ---"}, {{14, 1}}, 5, 5},
        // Only a marker from column 15 on is seen: the one at column 1 is not the first match.
        LogCase{"EarlierMarkerIgnored", {"led at 03 xxxxxxxxxled at 05"}, {{5, 1}}, 0, 0},
        LogCase{"TwoCallTimeLines", {"CALLER  7", CallAt("10:00"), CallAt("11:00"), "  ---"}, {{10, 1}}, 7, 7},
        LogCase{"NoCallTimeLine", {"CALLER  7", "  Name : Tamsin Rookwood", "  ---"}, {}, 7, 7},
        // The caller line after the call belongs to a record already counted.
        LogCase{"CallBeforeCallerLine", {CallAt("10:00"), "CALLER  7", "  ---"}, {{10, 1}}, 0, 0},
        LogCase{"NextRecordAfterSeparator",
                {"CALLER  7", CallAt("10:00"), "CALLER  8", "  ---", "CALLER  9", CallAt("23:59"), "  ---"},
                {{10, 1}, {23, 1}},
                7,
                9},
        LogCase{"SeparatorWhileSeekingIsPlainLine", {"  ---", "CALLER  7", "  ---", CallAt("06:00")}, {{6, 1}}, 7, 7},
        LogCase{"RecordCutOffByEnd", {"CALLER  7", CallAt("06:00")}, {{6, 1}}, 7, 7},
        LogCase{"HourNineColon", {CallAt("9:15")}, {{9, 1}}, 0, 0},
        LogCase{"HourLeadingZero", {CallAt("07:15")}, {{7, 1}}, 0, 0},
        LogCase{"HourMissing", {CallAt("")}, {{0, 1}}, 0, 0},
        LogCase{"Hour24GoesToUnshownSlot", {CallAt("24")}, {{24, 1}}, 0, 0},
        // Outside 0..24 nothing is counted, yet the record has had its call: the second line of
        // the record is passed over.
        LogCase{"HourMinusOne", {CallAt("-1"), CallAt("10"), "  ---", CallAt("11")}, {{11, 1}}, 0, 0},
        LogCase{"Hour99", {CallAt("99"), CallAt("10"), "  ---", CallAt("12")}, {{12, 1}}, 0, 0},
        LogCase{"CallerLineOfSix", {"CALLER  5", "  ---", "CALLER", CallAt("10")}, {{10, 1}}, 5, 5},
        LogCase{"CallerLineOfSeven", {"CALLER  5", "CALLER ", CallAt("10")}, {{10, 1}}, 5, 5},
        LogCase{"CallerLineOfEightGivesZero", {"CALLER  5", "CALLER  "}, {}, 5, 0},
        LogCase{"ZeroThen57", {"CALLER  0", "  ---", "CALLER  57"}, {}, 57, 57},
        LogCase{
            "UnreadableCallerNumbersKeepTheLast", {"CALLER  5", "CALLER  1.5%", "CALLER  1E39", "CALLER  6"}, {}, 5, 6},
        // A caller number that cannot be read still lets the line's call count.
        LogCase{"UnreadableCallerLineStillSearched", {"CALLER  1.5% ...... called at 17"}, {{17, 1}}, 0, 0},
        LogCase{"MarkersAreCaseSensitive",
                {"Caller  5", "CALLER  6", "  Connection LED AT 10", "  Connection called at 11"},
                {{11, 1}},
                6,
                6}),
    horalux::testing::CaseName());

TEST(ScanCallerLog, TakesHeaderTextsAndOneClockReading) {
  const Scanned scanned = scanBytes(headerLine() + "\r\n");
  ASSERT_TRUE(scanned.tally.has_value());
  EXPECT_EQ(scanned.tally->logStartTime, "08:15:00");
  EXPECT_EQ(scanned.tally->logStartDate, "01-02-97");
  EXPECT_EQ(scanned.tally->scanTime, "09:30:00");
  EXPECT_EQ(scanned.tally->scanDate, "01-03-97");
  EXPECT_EQ(scanned.clockReadings, 1);
  EXPECT_TRUE(scanned.shown.empty());
}

TEST(ScanCallerLog, EmptyLogLeavesTheTallyAtItsStart) {
  for (const std::string& bytes : {std::string(), std::string("   "),
                                   std::string("\x1A"
                                               "CALLER  5\r\n")}) {
    const Scanned scanned = scanBytes(bytes);
    ASSERT_TRUE(scanned.tally.has_value());
    EXPECT_EQ(countedSlots(*scanned.tally), (std::map<int, Real>{}));
    EXPECT_EQ(scanned.tally->scanTime, "");
    EXPECT_EQ(scanned.tally->scanDate, "");
    EXPECT_EQ(scanned.tally->logStartTime, "");
    EXPECT_EQ(scanned.clockReadings, 0);
  }
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  std::string logStartTime;
  std::string logStartDate;
  std::map<int, Real> counted;
  Real firstCaller;
};

class HeaderCases : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCases, HeaderIsOneField) {
  const HeaderCase& c = GetParam();
  const Scanned scanned = scanBytes(c.bytes);
  ASSERT_TRUE(scanned.tally.has_value()) << scanned.tally.error().message();
  EXPECT_EQ(scanned.tally->logStartTime, c.logStartTime);
  EXPECT_EQ(scanned.tally->logStartDate, c.logStartDate);
  EXPECT_EQ(countedSlots(*scanned.tally), c.counted);
  EXPECT_EQ(scanned.tally->firstCaller, c.firstCaller);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderCases,
    ::testing::Values(
        // What follows the comma is the first line examined.
        HeaderCase{
            "CommaAtColumn20", "Cedar Hollow node 1,CALLER  42 ... called at 08\r\n  ---\r\n", "", "", {{8, 1}}, 42},
        // Blanks that the field drops do not count as columns.
        HeaderCase{"LeadingBlanks", "    " + headerLine() + "\r\n", "08:15:00", "01-02-97", {}, 0},
        HeaderCase{"ShortHeader", headerLine().substr(0, 40) + "\r\n", "08:1", "", {}, 0},
        // The header is never examined, whatever it holds.
        HeaderCase{"HeaderLooksLikeRecord", "CALLER  77 ....... called at 12\r\n", "", "", {}, 0},
        // A bare LF ends nothing: the header runs to the first comma and the rest of the file
        // comes back as one line, in which one call at most is counted.
        HeaderCase{"LineFeedsOnly",
                   headerLine() + "\nCALLER  5\n  Name : Rookwood, Tamsin\n" + CallAt("10") + "\n  ---\nCALLER  6\n" +
                       CallAt("11") + "\n  ---\n",
                   "08:15:00",
                   "01-02-97",
                   {{10, 1}},
                   0},
        HeaderCase{"CarriageReturnsOnly",
                   headerLine() + "\rCALLER  5\r" + CallAt("10") + "\r  ---\rCALLER  6\r" + CallAt("11") + "\r",
                   "08:15:00",
                   "01-02-97",
                   {{10, 1}, {11, 1}},
                   5},
        // NULs are never kept; the first 1Ah ends the data.
        HeaderCase{"NulAndEndOfFileBytes",
                   headerLine() + "\r\nCAL\0LER  5\r\n"s +
                       CallAt("1\0"
                              "4"s) +
                       "\r\n  ---\r\n\x1A" + CallAt("11") + "\r\n",
                   "08:15:00",
                   "01-02-97",
                   {{14, 1}},
                   5}),
    horalux::testing::CaseName());

TEST(ScanCallerLog, SmallReadsGiveTheSameTally) {
  const std::string log = headerLine() + "\r\n" +
                          crlfLines({"CALLER  21", CallAt("09:01"), "  ---", "CALLER  22", CallAt("14:30"), "  ---"});
  const Scanned whole = scanBytes(log);
  const Scanned bytewise = scanBytes(log, 1);
  ASSERT_TRUE(whole.tally && bytewise.tally);
  EXPECT_EQ(bytewise.tally->callsByHour, whole.tally->callsByHour);
  EXPECT_EQ(bytewise.tally->lastCaller, 22);
}

TEST(ScanCallerLog, ReadErrorIsHandedBack) {
  const std::string log = headerLine() + "\r\n" + crlfLines({"CALLER  21", CallAt("09:01"), "  ---", "CALLER  22"});
  for (const std::size_t offset : {std::size_t{0}, log.size() - 5}) {
    TextReader reader([&] {
      auto source = std::make_unique<MemoryByteSource>(log);
      source->failAt(offset, RunFailure{FailureKind::PathFileAccessError});
      return source;
    }());
    FixedClock clock;
    RecordingProgress progress;
    const auto tally = scanCallerLog(reader, clock, progress);
    ASSERT_FALSE(tally.has_value()) << "failure at " << offset;
    EXPECT_EQ(tally.error().kind, FailureKind::PathFileAccessError);
    EXPECT_EQ(progress.ends, 1);
  }
}

TEST(ScanCallerLog, ProgressIsToldOnceThatTheScanEnded) {
  for (const std::string& log : {""s, headerLine(), headerLine() + "\r\n" + crlfLines({"CALLER  21", CallAt("09")})}) {
    const Scanned scanned = scanBytes(log);
    ASSERT_TRUE(scanned.tally.has_value());
    EXPECT_EQ(scanned.progressEnds, 1) << log.size() << " bytes";
  }
}

// The call search against the plain rule (support/record_model.hpp: midText(line, c, 7) ==
// "led at " for c = 15, 16, ...), over lines of every length with the marker, and things close to
// it, anywhere.
TEST(ScanCallerLog, CallSearchFollowsThePlainRule) {
  const std::vector<std::string> pieces = {"led at ",      "led at", "led  at ", "lid at ", "d at ",   "led at 1",
                                           "called at 07", " at ",   "d",        "led",     "........"};
  std::mt19937 random(7);
  constexpr int LinesPerLog = 100;
  for (int round = 0; round < 200; ++round) {
    // Each generated line is followed by "CALLER  <its number>", which is read only if the line
    // held no call, and a separator, which ends the record either way.
    std::vector<std::string> lines;
    for (int number = 1; number <= LinesPerLog; ++number) {
      std::string line;
      const std::size_t parts = 1 + random() % 4;
      for (std::size_t i = 0; i < parts; ++i) {
        line += std::string(random() % 40, random() % 2 == 0 ? ' ' : 'x');
        line += pieces[random() % pieces.size()];
      }
      line += std::to_string(random() % 30);
      lines.insert(lines.end(), {line, "CALLER  " + std::to_string(number), "  ---"});
    }

    const std::string bytes = headerLine() + "\r\n" + crlfLines(lines);
    const Scanned scanned = scanBytes(bytes);
    const testing::RecordModel expected = testing::modelScan(bytes).records;
    ASSERT_TRUE(scanned.tally.has_value());
    for (int slot = 0; slot < HourSlotCount; ++slot) {
      EXPECT_EQ(scanned.tally->callsByHour[slot], static_cast<Real>(expected.calls[slot])) << "round " << round;
    }
    ASSERT_EQ(scanned.shown, expected.heard) << "round " << round;
  }
}

// Positions are 16-bit: the hour's column, c + 7 for the marker at column c, exists only up to
// 32767. A line keeps at most 32767 bytes, so the marker begins at column 32761 at the latest.
struct FarMarkerCase {
  int column;  // where "led at " begins
  std::map<int, Real> counted;
  bool stillSeeking;  // after the line
};

TEST(ScanCallerLog, MarkerNearTheEndOfAKeptLine) {
  const std::vector<FarMarkerCase> cases = {
      {32760, {{1, 1}}, false},  // the hour is the one character left
      {32761, {}, false},        // no hour column: no count, yet a call
      {32762, {}, true},         // the marker is cut off
  };
  for (const FarMarkerCase& c : cases) {
    const std::string line =
        std::string(static_cast<std::size_t>(c.column) - 1, 'y') + "led at 14:00" + std::string(100, 'y');
    // The reader cuts the line: the next call counts only if the record still seeks one.
    const Scanned scanned = scanBytes(headerLine() + "\r\n" + crlfLines({line, CallAt("10")}));
    ASSERT_TRUE(scanned.tally.has_value());
    std::map<int, Real> counted = c.counted;
    if (c.stillSeeking) counted[10] = 1;
    EXPECT_EQ(countedSlots(*scanned.tally), counted) << "column " << c.column;
  }
}

// The hook hears the last caller of the lines examined while seeking a call, each time it differs
// from the number it heard before: the same number again would change nothing on the screen.
TEST(ScanCallerLog, ProgressHearsTheLastCallerWhenItChanges) {
  const Scanned scanned = scanBytes(headerLine() + "\r\n" +
                                    crlfLines({"  Node 1 up",          // 0: no caller yet
                                               "CALLER  21",           // 21
                                               "CALLER",               // unreadable: still 21
                                               CallAt("09:01"),        // 21, then awaiting
                                               "CALLER  99", "  ---",  // passed over
                                               "  detail",             // 21
                                               "CALLER  22",           // 22
                                               "CALLER  0"}));         // 0
  ASSERT_TRUE(scanned.tally.has_value());
  EXPECT_EQ(scanned.shown, (std::vector<Real>{0, 21, 22, 0}));
}

TEST(ScanCallerLog, StateFollowsTheRecord) {
  const Scanned scanned =
      scanBytes(headerLine() + "\r\n" +
                crlfLines({"CALLER  1234", CallAt("14:02"), "  -- not a separator", CallAt("15"),  // still awaiting
                           "  ---", CallAt("99"),                                                  // counts nothing
                           CallAt("16")}));                                                        // awaiting again
  ASSERT_TRUE(scanned.tally.has_value());
  EXPECT_EQ(countedSlots(*scanned.tally), (std::map<int, Real>{{14, 1}}));
  EXPECT_EQ(scanned.shown, (std::vector<Real>{1234}));
}

}  // namespace
}  // namespace horalux
