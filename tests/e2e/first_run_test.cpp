// The first-run setup scripted through standard input, and how the settings file is read.
#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

class FirstRun : public ::testing::Test {
 protected:
  void SetUp() override {
    board.makeDirectories("SF/WORK");
    board.makeDirectories("SF/DISPLAY");
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(11, "08").record(12, "20").bytes());
  }
  Board board;
};

TEST_F(FirstRun, AnswersAreWrittenAndTheRunCompletes) {
  const auto outcome = board.run({.input = "HOURS\nMy Board\n\n\n"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output;
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "My Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).totalLine, "Total Callers :  2");
  EXPECT_TRUE(board.read("SF/DISPLAY/HOURS.CLR").has_value());
}

TEST_F(FirstRun, AnswersKeepTheirCaseAndRefusedOnesAreAskedAgain) {
  // "a,b" is refused and asked again; a quoted comma is kept and written plainly, so the file
  // read back at the fresh start splits it: bulletin "the", work directory "hours", no log there.
  const auto outcome = board.run({.input = "hours\r\na,b\r\n\"Board, the\"\r\nc:\\sf\\work\r\nc:\\sf\\display\r\n"});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "Board, the\r\nhours\r\nc:\\sf\\work\r\nc:\\sf\\display\r\n");
  EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

TEST_F(FirstRun, BlankWorkDirectoryTakesTheDefault) {
  const auto outcome = board.run({.input = "HOURS\nB\n   \nC:\\SF\\DISPLAY\\\n"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output;
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\\\r\n");
  EXPECT_TRUE(board.read("SF/DISPLAY/HOURS.BBS").has_value());
}

TEST_F(FirstRun, MissingSettingsDirectoryIsReported) {
  Board bare;
  const auto outcome = bare.run({.input = "HOURS\nB\n\n\n"});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath not found in writeSettings\r\n");
  EXPECT_TRUE(bare.files().empty());
}

TEST_F(FirstRun, InputEndingMidwayWritesNoSettings) {
  const auto outcome = board.run({.input = "HOURS\nB\n"});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
  EXPECT_FALSE(board.exists("SF/WORK/HORALUX.CFG"));
}

TEST_F(FirstRun, AllEnterGivesAnEmptyBulletinNameWhichCannotBeWritten) {
  const auto outcome = board.run({.input = "\n\n\n\n"});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nBad file name in writeBulletins\r\n");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "\r\n\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
}

struct SettingsCase {
  const char* name;
  std::string file;
  bool asks;             // the questions follow (answers come from the input)
  const char* bulletin;  // the .BBS expected in SF/DISPLAY, by name
};

class SettingsFiles : public FirstRun, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFiles, AreReadAsFieldsOrAsked) {
  const SettingsCase& c = GetParam();
  board.write("SF/WORK/HORALUX.CFG", c.file);
  const auto outcome = board.run({.input = "ASKED\nB\n\n\n"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output;
  EXPECT_TRUE(board.read(std::string("SF/DISPLAY/") + c.bulletin + ".BBS").has_value());
  if (c.asks) {
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nASKED\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  } else {
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), c.file);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFiles,
    ::testing::Values(
        SettingsCase{"ThreeLines", "Board\r\nHOURS\r\nC:\\SF\\WORK\r\n", true, "ASKED"},
        SettingsCase{"FiveLines", "Board\r\nFIVE\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\nextra\r\n", false, "FIVE"},
        SettingsCase{"QuotedComma", "\"Board, the\"\r\nQUOTED\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n", false, "QUOTED"},
        SettingsCase{"BlanksBeforeValues", "  Board\r\n   BLANKS  \r\n C:\\SF\\WORK\r\n\tC:\\SF\\DISPLAY\r\n", false,
                     "BLANKS"},
        // An unquoted comma splits the first line: the display directory comes from line 3.
        SettingsCase{"UnquotedComma", "Board,COMMA\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n", false, "COMMA"},
        // Bare LF does not end a value: one long first value, then the end of the file.
        SettingsCase{"LineFeedsOnly", "Board\nHOURS\nC:\\SF\\WORK\nC:\\SF\\DISPLAY\n", true, "ASKED"},
        SettingsCase{"Empty", "", true, "ASKED"}),
    CaseName());

}  // namespace
}  // namespace horalux::testing
