// Caller logs no board would write: the run neither crashes nor dawdles, and when it writes
// bulletins they have the shape of bulletins.
#include <gtest/gtest.h>

#include <random>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono_literals;

std::string randomBytes(std::size_t size) {
  std::mt19937 random(20260101);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// Random lines with the markers mixed in, so that records of every odd kind are counted.
std::string randomRecords(std::size_t size) {
  std::mt19937 random(7);
  const std::string pieces[] = {
      "CALLER  ", "led at ", "  ---", "\r\n", "\r",   "\n",     "\x1b[0m", ",",        "\"",  " ",
      "\t",       "12",      "-5",    "9:",   "1E38", "&HFFFF", "%",       "\xcd\xba", "\x00"};
  std::string bytes = CallerLog().bytes();
  while (bytes.size() < size) {
    const auto pick = random() % 40;
    if (pick < std::size(pieces)) {
      bytes += pieces[pick];
    } else {
      bytes += static_cast<char>('a' + random() % 26);
    }
  }
  return bytes;
}

// Records, each MiB's last quarter overwritten by LF CR pairs (which keep their CRs in one line).
std::string lfCrTails(std::size_t mebibytes) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  CallerLog log;
  for (int caller = 1; log.bytes().size() < mebibytes * MiB; ++caller) log.record(caller, "07");
  std::string bytes = log.bytes().substr(0, mebibytes * MiB);
  for (std::size_t at = MiB - MiB / 4; at < bytes.size(); at += MiB) {
    for (std::size_t i = 0; i < MiB / 4; i += 2) bytes.replace(at + i, 2, "\n\r");
  }
  return bytes + "\r\n";
}

constexpr int Either = -2;  // bulletins or the empty-chart report
constexpr int NoBulletin = -1;

struct HostileCase {
  const char* name;
  std::string (*log)();
  int onlyHour;  // the one hour with a call, or Either / NoBulletin
};

class HostileLog : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileLog, NoCrashBoundedTimeWellShapedBulletins) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", GetParam().log());
  const auto outcome = board.run({.timeout = 60s});

  ASSERT_FALSE(outcome.timedOut);
  EXPECT_LT(outcome.elapsed, 20s);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
  if (GetParam().onlyHour == NoBulletin) {
    EXPECT_EQ(outcome.exitStatus, 1);
  }
  if (GetParam().onlyHour >= 0) {
    EXPECT_EQ(outcome.exitStatus, 0);
  }
  if (outcome.exitStatus != 0) {
    // Nothing counted: the report of an empty chart, and no bulletin.
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "\r\nOverflow in scaleChart\r\n");
    // Such a log may give warnings too (tests/run/log_warnings_test.cpp); they change nothing else.
    EXPECT_EQ(withoutWarnings(outcome.errors), "horalux: no call was counted in C:\\SF\\WORK\\CALLERS.LOG\n");
    EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.BBS"));
    EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.CLR"));
    return;
  }
  EXPECT_EQ(withoutWarnings(outcome.errors), "");
  const auto bbs = board.read("SF/DISPLAY/HOURS.BBS");
  const auto clr = board.read("SF/DISPLAY/HOURS.CLR");
  ASSERT_TRUE(bbs && clr);
  BulletinFacts facts;
  ASSERT_NO_THROW(facts = readBulletin(*bbs));
  EXPECT_TRUE(bbs->starts_with("\x0C\r\n"));
  EXPECT_TRUE(bbs->ends_with("\xBC\r\n"));
  EXPECT_TRUE(clr->starts_with("\x0C\r\n\x1B[0;36;40;1m"));
  EXPECT_TRUE(clr->ends_with("\xBC\r\n\x1B[0m\r\n"));
  EXPECT_EQ(clr->size(), bbs->size() + 110 + 324 * static_cast<std::size_t>(facts.chartRows));
  if (const int hour = GetParam().onlyHour; hour >= 0) {
    for (int h = 0; h < 24; ++h) EXPECT_EQ(facts.countCells[h], h == hour ? " 1" : " 0") << "hour " << h;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Logs, HostileLog,
    ::testing::Values(
        HostileCase{"RandomBytes", [] { return randomBytes(4 << 20); }, Either},
        HostileCase{"RandomRecords", [] { return randomRecords(2 << 20); }, Either},
        HostileCase{"OneLineOf200000Bytes",
                    // The line keeps its first 32767 bytes and counts one call, as any record does.
                    [] {
                      std::string line = "CALLER  7 called on a bad line, led at 13";
                      line += std::string(100000 - line.size(), ' ') + "xxxxxxled at 20";
                      return CallerLog().bytes() + line + std::string(200000 - line.size(), 'y') + "\r\n";
                    },
                    13},
        HostileCase{"HeaderOf200000Bytes",
                    [] { return std::string(200000, 'h') + "\r\n" + CallerLog().record(3, "04").bytes(); }, 4},
        HostileCase{"OnlyNuls", [] { return std::string(1 << 20, '\0'); }, NoBulletin},
        // Each shape below costs no more than a pass over its bytes (it once cost the square of a
        // run's length): LF CR pairs at the reader's block ends, inside its blocks, from end to end.
        HostileCase{"LfCrPairsOverEachMebibytesLastQuarter", [] { return lfCrTails(6); }, Either},
        HostileCase{"LfCrPairsInsideABlock",
                    [] {
                      std::string pairs;
                      for (int i = 0; i < 100000; ++i) pairs += "\n\r";
                      return CallerLog().record(1, "02").line("detail" + pairs + "CALLER").record(2, "03").bytes();
                    },
                    Either},
        HostileCase{"LfCrPairsFromEndToEnd",
                    [] {
                      std::string bytes = CallerLog().bytes();
                      for (int i = 0; i < (1 << 21); ++i) bytes += "\n\r";
                      return bytes;
                    },
                    NoBulletin},
        HostileCase{"NulsAfterARecord",
                    [] { return CallerLog().record(5, "09").bytes() + std::string(std::size_t{32} << 20, '\0'); }, 9},
        HostileCase{
            "OneLineOf64MiB",
            [] { return CallerLog().record(3, "04").bytes() + std::string(std::size_t{64} << 20, 'x') + "\r\n"; }, 4},
        HostileCase{"OnlyCrs", [] { return std::string(1 << 20, '\r'); }, NoBulletin},
        HostileCase{"OnlyLfs", [] { return std::string(1 << 20, '\n'); }, NoBulletin},
        HostileCase{
            "CtrlZInTheHeader",
            [] { return std::string("*** Cedar Hollow\x1a BBS caller log\r\n") + CallerLog().record(5, "05").bytes(); },
            NoBulletin},
        HostileCase{"CtrlZAfterARecord",
                    [] { return CallerLog().record(5, "05").bytes() + "\x1a" + CallerLog().record(6, "06").bytes(); },
                    5}),
    CaseName());

}  // namespace
}  // namespace horalux::testing
