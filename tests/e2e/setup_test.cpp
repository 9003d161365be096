// --setup: the four questions asked again and the settings file replaced, without a run.
#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

const std::string FormerSettings = "Old Board\r\nOLD\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n";

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    board.makeDirectories("SF/WORK");
    board.makeDirectories("SF/DISPLAY");
    board.write("SF/WORK/HORALUX.CFG", FormerSettings);
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(11, "08").bytes());
  }
  Board board;
};

TEST_F(Setup, ReplacesTheSettingsAndRunsNothing) {
  const auto outcome =
      board.run({.arguments = {"--setup"}, .input = "HOURS\n\"My Board, Town\"\n\n C:\\SF\\DISPLAY\\ \n"});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "\"My Board, Town\"\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\\\r\n");
  // No bulletin, no temporary file.
  EXPECT_EQ(board.files(), (std::vector<std::string>{"SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG"}));

  // The next run takes the new settings.
  const auto run = board.run({.fakeTime = std::nullopt});
  EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
  EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

// Without a readable settings file --setup asks the first-run questions as they are: no current
// value, no check of the names, the defaults for empty directories.
TEST_F(Setup, AsksTheFirstRunQuestionsWhenThereIsNoSettingsFileYet) {
  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
  const auto outcome =
      board.run({.arguments = {"--setup"}, .input = "HOURS.X\nB\n\nD:\\BBS\n", .fakeTime = std::nullopt});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nHOURS.X\r\nC:\\SF\\WORK\r\nD:\\BBS\r\n");
}

// Over a readable file: a blank answer keeps the current value, two double quotes empty it, and a
// directory that is not there is taken with a warning (with a word on host paths where it holds a
// "/"); each a line of standard error, the status 0.
TEST_F(Setup, StartsFromTheCurrentValues) {
  const auto outcome =
      board.run({.arguments = {"--setup"}, .input = "\n\"\"\n  \nC:\\SF\\NEW\n", .fakeTime = std::nullopt});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors,
            "horalux: C:\\SF\\NEW: warning: the directory is not there (Path not found); kept as the display "
            "directory\n");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "\r\nOLD\r\nC:\\SF\\WORK\r\nC:\\SF\\NEW\r\n");

  // The empty work directory is the drive's root, which is there.
  const auto again =
      board.run({.arguments = {"--setup"}, .input = "NEW\n\n\"\"\n/srv/bbs\n", .fakeTime = std::nullopt});
  EXPECT_EQ(again.exitStatus, 0) << again.output << again.errors;
  EXPECT_EQ(again.errors,
            "horalux: C:\\SRV\\BBS: warning: the directory is not there (Path not found); kept as the display "
            "directory (the settings hold DOS names, and the directory horalux starts in is C:\\)\n");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "\r\nNEW\r\n\r\n/srv/bbs\r\n");
}

// Answers that end before the fourth question leave the former file byte for byte.
TEST_F(Setup, AnEndOfInputKeepsTheFormerFile) {
  for (const auto& input : {std::optional<std::string>("NEW\nNew Board\n\n"), std::optional<std::string>()}) {
    const auto outcome = board.run({.arguments = {"--setup"}, .input = input});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
    EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n");
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), FormerSettings);
    EXPECT_EQ(board.files(), (std::vector<std::string>{"SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG"}));
  }
}

struct PipedCase {
  const char* name;
  std::string input;
  std::string diagnostic;  // after "horalux: standard input: "
};

std::string shown60(char c) { return std::string(60, c) + "..."; }

// Piped answers are stored as given or not at all: one a terminal would not take or its question
// refuses ends the input there, whatever follows it; the former file stays byte for byte, the
// line names the answer and why, and the status is 1. For the first run and for --setup alike.
const PipedCase PipedCases[] = {
    {"comma, lines after", "HOURS\nJoe, Ann\nC:\\SF\\WORK\nC:\\SF\\DISPLAY\n\n",
     "answer 2 (\"Joe, Ann\"), the board's name: a comma needs the answer in double quotes"},
    {"comma, nothing after", "HOURS\nJoe, Ann\n",
     "answer 2 (\"Joe, Ann\"), the board's name: a comma needs the answer in double quotes"},
    {"text after the closing quote", "HOURS\n\"Joe\" Ann\n\n\n",
     "answer 2 (\"\"Joe\" Ann\"), the board's name: only blanks and TABs may follow the closing double quote"},
    {"256 characters", "HOURS\n" + std::string(256, 'b') + "\n\n\n",
     "answer 2 (\"" + shown60('b') + "\"), the board's name: it has 256 characters, and 255 at most are taken"},
    {"1000 characters", std::string(1000, 'h') + "\nB\n\n\n",
     "answer 1 (\"" + shown60('h') + "\"), the bulletin's name: it has 1000 characters, and 255 at most are taken"},
    {"a character CP437 lacks", "HOURS\nCaf\xC3\xA9 \xE2\x82\xACuro \xF0\x9F\x98\x80\n\n\n",
     "answer 2 (\"Caf\xC3\xA9 \xE2\x82\xACuro \xF0\x9F\x98\x80\"), the board's name: \"\xE2\x82\xAC\" (U+20AC) is a "
     "character that code page 437 lacks"},
    {"a NUL", std::string("HOURS\nBo\0ard\n\n\n", 14),
     "answer 2 (\"Bo\\x00ard\"), the board's name: a NUL byte, which the settings file cannot hold"},
    {"a 1Ah",
     "HOURS\n\"Bo\x1A"
     "ard\"\n\n\n",
     "answer 2 (\"\"Bo\\x1Aard\"\"), the board's name: a 1Ah byte, which would end the settings file's data"},
    {"control bytes escaped", "HOURS\n\x1B]0;x\x07\xFF,\n\n\n",
     "answer 2 (\"\\x1B]0;x\\x07\\xFF,\"), the board's name: a comma needs the answer in double quotes"},
};

TEST_F(Setup, PipedAnswersAreStoredAsGivenOrNotAtAll) {
  const std::string unreadable = "Old Board\r\nOLD\r\nC:\\SF\\WORK\r\n";  // three values: the first run asks
  for (const bool setup : {false, true}) {
    const std::string former = setup ? FormerSettings : unreadable;
    board.write("SF/WORK/HORALUX.CFG", former);
    for (const auto& c : PipedCases) {
      SCOPED_TRACE(std::string(c.name) + (setup ? ", --setup" : ", first run"));
      const auto outcome =
          board.run({.arguments = setup ? std::vector<std::string>{"--setup"} : std::vector<std::string>{},
                     .input = c.input,
                     .fakeTime = std::nullopt});
      EXPECT_EQ(outcome.exitStatus, 1);
      EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
      const std::string why =
          setup ? "" : "horalux: C:\\SF\\WORK\\HORALUX.CFG: the file holds fewer than four values\n";
      EXPECT_EQ(outcome.errors, why + "horalux: standard input: " + c.diagnostic + "\n");
      EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), former);
      EXPECT_EQ(board.files(), (std::vector<std::string>{"SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG"}));
    }
  }
}

// Over a readable file, a name no run could use is refused at its question, piped answers ending
// there as above: bulletin names that make no DOS file name, directories that are no DOS name on
// drive C:.
TEST_F(Setup, NamesARunCouldNotUseAreRefused) {
  const PipedCase cases[] = {
      {"long name", "TOOLONGNAX\nB\n\n\n",
       "answer 1 (\"TOOLONGNAX\"), the bulletin's name: a DOS file name has 8 characters at most before its "
       "extension"},
      {"a dot", "HOURS.X\nB\n\n\n",
       "answer 1 (\"HOURS.X\"), the bulletin's name: the name may hold no dot: .BBS and .CLR are added to it"},
      {"emptied", "\"\"\nB\n\n\n",
       "answer 1 (\"\"\"\"), the bulletin's name: the bulletins would be named .BBS and .CLR, with no name before "
       "the dot"},
      {"a character of no DOS name", "\"HO*RS\"\nB\n\n\n",
       "answer 1 (\"\"HO*RS\"\"), the bulletin's name: a DOS name cannot hold \"*\""},
      {"another drive", "HOURS\nB\nD:\\BBS\n\n",
       "answer 3 (\"D:\\BBS\"), the work directory: there is no drive but C:"},
      {"a part of no DOS name", "HOURS\nB\n\nC:\\SF\\A.B.C\n",
       "answer 4 (\"C:\\SF\\A.B.C\"), the display directory: a part of it is no DOS name (a dot at its start, or two "
       "dots)"},
      {"too long with the bulletin",
       "HOURS\nB\n\nC:\\" + std::string(8, 'D') +
           [] {
             std::string parts;
             for (int i = 0; i < 13; ++i) parts += "\\DDDDDDDD";
             return parts;
           }() +
           "\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = board.run({.arguments = {"--setup"}, .input = c.input, .fakeTime = std::nullopt});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
    if (!c.diagnostic.empty()) {
      EXPECT_EQ(outcome.errors, "horalux: standard input: " + c.diagnostic + "\n");
    } else {
      EXPECT_NE(outcome.errors.find("the display directory: with \\HOURS.BBS after it, its complete DOS name would be "
                                    "longer than 129 characters\n"),
                std::string::npos)
          << outcome.errors;
    }
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), FormerSettings);
  }
}

TEST_F(Setup, AFileThatCannotBeWrittenIsReported) {
  Board bare;
  const auto outcome = bare.run({.arguments = {"--setup"}, .input = "HOURS\nB\n\n\n"});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath not found in writeSettings\r\n");
  EXPECT_EQ(outcome.errors,
            "horalux: C:\\SF\\WORK\\HORALUX.CFG: Path not found " + hostWords(HostError::PathMissing) + "\n");
  EXPECT_TRUE(bare.files().empty());
}

}  // namespace
}  // namespace horalux::testing
