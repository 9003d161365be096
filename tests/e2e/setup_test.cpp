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
  const auto outcome = board.run({.arguments = {"--setup"}, .input = "HOURS\n\"My Board, Town\"\n\n D:\\BBS \n"});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "\"My Board, Town\"\r\nHOURS\r\nC:\\SF\\WORK\r\nD:\\BBS\r\n");
  // No bulletin, no temporary file.
  EXPECT_EQ(board.files(), (std::vector<std::string>{"SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG"}));

  // The next run takes the new settings: the bulletin goes to D:, which the drive does not hold.
  const auto run = board.run();
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "horalux: D:\\BBS\\HOURS.BBS: Path not found\n");
}

TEST_F(Setup, AsksAlsoWhenThereIsNoSettingsFileYet) {
  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
  const auto outcome = board.run({.arguments = {"--setup"}, .input = "HOURS\nB\n\n\n"});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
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

TEST_F(Setup, AFileThatCannotBeWrittenIsReported) {
  Board bare;
  const auto outcome = bare.run({.arguments = {"--setup"}, .input = "HOURS\nB\n\n\n"});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath not found in writeSettings\r\n");
  EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\HORALUX.CFG: Path not found (No such file or directory)\n");
  EXPECT_TRUE(bare.files().empty());
}

}  // namespace
}  // namespace horalux::testing
