// A full disk while a bulletin or the settings file is written: the run's failure report, and
// every former file exactly as it was.
#include <gtest/gtest.h>

#include "fault_board.hpp"
#include "files/text_reader.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";
// Fewer than four values: the questions are asked and the file is written anew.
const std::string FormerSettings = "Old Board\r\nHOURS\r\n";
// A long board name: the limit inside the settings file must leave room for the captured report.
const std::string Answers = "HOURS\nNew Board of the Valley" + std::string(150, '.') + "\n\n\n";

void prepare(const Board& board, bool firstRun) {
  board.writeStandardSettings();
  if (firstRun) board.write("SF/WORK/HORALUX.CFG", FormerSettings);
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").record(2, "11").record(3, "11").bytes());
  board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
  board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
}

// What a run without any limit leaves: the new files to compare with.
BoardFiles unlimited(bool firstRun) {
  Board board;
  prepare(board, firstRun);
  const auto outcome = board.run({.input = Answers});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
  return boardFiles(board);
}

struct DiskFullCase {
  const char* name;
  bool firstRun;
  // The limit lies this far into the file being written.
  enum Where { InSettings, InPlain, InColour } where;
};

class DiskFull : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(DiskFull, ReportsAndKeepsFormerFiles) {
  const DiskFullCase& c = GetParam();
  const BoardFiles fresh = unlimited(c.firstRun);
  ASSERT_TRUE(fresh.settings && fresh.bbs && fresh.clr);
  const unsigned long long limit = c.where == DiskFullCase::InSettings ? fresh.settings->size() / 2
                                   : c.where == DiskFullCase::InPlain  ? fresh.bbs->size() / 2
                                                                       : (fresh.bbs->size() + fresh.clr->size()) / 2;
  Board board;
  prepare(board, c.firstRun);
  // libfaketime's wrapper needs room for its own files: the clock is preloaded directly instead.
  const auto outcome = runWithFaults(board, {}, {.input = Answers, .fileSizeLimit = limit}).run;

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, c.where == DiskFullCase::InSettings ? "\r\nDisk full in writeSettings\r\n"
                                                                : "\r\nDisk full in writeBulletins\r\n");
  EXPECT_EQ(outcome.errors,
            c.where == DiskFullCase::InSettings ? "horalux: C:\\SF\\WORK\\HORALUX.CFG: Disk full (File too large)\n"
            : c.where == DiskFullCase::InPlain  ? "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Disk full (File too large)\n"
                                                : "horalux: C:\\SF\\DISPLAY\\HOURS.CLR: Disk full (File too large)\n");
  const BoardFiles after = boardFiles(board);
  EXPECT_EQ(after.settings, c.where == DiskFullCase::InSettings ? FormerSettings : *fresh.settings);
  EXPECT_EQ(after.bbs, c.where == DiskFullCase::InColour ? fresh.bbs : std::optional(FormerBbs));
  EXPECT_EQ(after.clr, FormerClr);
  EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskFull,
                         ::testing::Values(DiskFullCase{"Settings", true, DiskFullCase::InSettings},
                                           DiskFullCase{"PlainBulletin", false, DiskFullCase::InPlain},
                                           DiskFullCase{"ColourBulletin", false, DiskFullCase::InColour},
                                           DiskFullCase{"PlainBulletinAfterFirstRun", true, DiskFullCase::InPlain}),
                         CaseName());

// A log several blocks long whose reads break part-way: the failure report; the bulletins stay.
class ReadError : public ::testing::TestWithParam<long> {};

TEST_P(ReadError, MidLogEndsWithTheReportAndKeepsTheBulletins) {
  Board board;
  prepare(board, false);
  CallerLog log;
  // Records of about 165 bytes, past the offsets below.
  for (int caller = 1; caller <= 10000; ++caller) log.record(caller, caller % 2 ? "08" : "17");
  board.write("SF/WORK/CALLERS.LOG", log.bytes());
  ASSERT_GT(static_cast<long>(log.bytes().size()), GetParam());

  const auto outcome = runWithFaults(board, {.readFile = "CALLERS.LOG", .readAfter = GetParam()});
  EXPECT_FALSE(outcome.injected.empty()) << "the read error was never met";
  EXPECT_EQ(outcome.run.exitStatus, 1);
  EXPECT_EQ(outcome.run.output, "\r\nPath/File access error in scanCallerLog\r\n");
  EXPECT_EQ(outcome.run.errors, "horalux: C:\\SF\\WORK\\CALLERS.LOG: Path/File access error (Input/output error)\n");
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), FormerBbs);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
}

// At the first byte, inside the header, in the first block, at the end of the reader's first
// block and just past it, in the second block.
constexpr auto BlockEnd = static_cast<long>(TextReader::BlockSize);
INSTANTIATE_TEST_SUITE_P(Offsets, ReadError,
                         ::testing::Values(0L, 30L, 5000L, 200000L, BlockEnd, BlockEnd + 1, BlockEnd + 140000));

}  // namespace
}  // namespace horalux::testing
