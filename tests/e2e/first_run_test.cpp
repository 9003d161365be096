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

TEST_F(FirstRun, AnswersKeepTheirCase) {
  // A quoted comma is kept and written within quotes, so the file read back at the fresh start
  // gives the answers as typed. (An unquoted one ends piped answers: see Setup's piped cases.)
  const auto outcome = board.run({.input = "hours\r\n\"Board, the\"\r\nc:\\sf\\work\r\nc:\\sf\\display\r\n"});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "\"Board, the\"\r\nhours\r\nc:\\sf\\work\r\nc:\\sf\\display\r\n");
  EXPECT_EQ(board.entries("SF/DISPLAY"), (std::vector<std::string>{"HOURS.BBS", "HOURS.CLR"}));
}

// The answers of the report that a quoted answer corrupted the settings: later runs, with
// nobody to answer, read them as typed.
TEST_F(FirstRun, AQuotedBoardNameReadsBackAsTyped) {
  const auto first = board.run({.input = "HOURS\n\"My Board, Town\"\n\n\n"});
  ASSERT_EQ(first.exitStatus, 0) << first.output << first.errors;
  const std::string settings = "\"My Board, Town\"\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n";
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
  const auto bulletin = board.read("SF/DISPLAY/HOURS.BBS");
  std::filesystem::remove(board.path("SF/DISPLAY/HOURS.BBS"));

  const auto later = board.run();
  EXPECT_EQ(later.exitStatus, 0) << later.output << later.errors;
  EXPECT_EQ(later.output, "");
  EXPECT_EQ(later.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), bulletin);
}

// An editor's byte-order mark in front of a file of answers is no part of the bulletin name.
TEST_F(FirstRun, AByteOrderMarkBeforeTheAnswersIsDropped) {
  const auto outcome = board.run({.input = "\xEF\xBB\xBFHOURS\nB\n\n\n"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.BBS"));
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

// When nobody answers, standard error first says why the settings file could not be read, then
// that the questions met the end of their input; the file stays as it was.
TEST_F(FirstRun, AnEndOfInputFirstTellsWhyTheSettingsFileWasNotRead) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: no file
    std::string reason;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "File not found " + hostWords(HostError::NameMissing)},
      {"three values", "Board\r\nHOURS\r\nC:\\SF\\WORK\r\n", "the file holds fewer than four values"},
      {"LF line ends", "Board\nHOURS\nC:\\SF\\WORK\nC:\\SF\\DISPLAY\n", "its lines end with LF alone"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
    if (c.file) board.write("SF/WORK/HORALUX.CFG", *c.file);
    const auto outcome = board.run();
    EXPECT_EQ(outcome.exitStatus, 1) << c.name;
    EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n") << c.name;
    EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\HORALUX.CFG: " + c.reason +
                                  "\nhoralux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n")
        << c.name;
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), c.file) << c.name;
  }

  Board bare;
  const auto outcome = bare.run();
  EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\HORALUX.CFG: Path not found " + hostWords(HostError::PathMissing) +
                                "\n"
                                "horalux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n");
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
