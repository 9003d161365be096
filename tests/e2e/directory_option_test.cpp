// -C DIR names the board's drive C: without a cd, the --html page stays where the program was
// started, and --dry-run with --html checks the page without writing it.
#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

// Below the directory the program starts in (the scratch root), a board in "bbs".
void writeBoardBelow(const Board& start) {
  start.makeDirectories("bbs/SF/WORK");
  start.makeDirectories("bbs/SF/DISPLAY");
  start.write("bbs/SF/WORK/HORALUX.CFG", "Test Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  start.write("bbs/SF/WORK/CALLERS.LOG", CallerLog().record(7, "10").record(8, "11").bytes());
}

// Every file below the start other than those of the board, as it was.
std::vector<std::string> boardFiles() {
  return {"bbs/SF/DISPLAY/HOURS.BBS", "bbs/SF/DISPLAY/HOURS.CLR", "bbs/SF/WORK/CALLERS.LOG", "bbs/SF/WORK/HORALUX.CFG"};
}

TEST(DirectoryOption, RunWritesTheBulletinsUnderTheDirectory) {
  for (const bool absolute : {false, true}) {
    SCOPED_TRACE(absolute);
    Board start;
    writeBoardBelow(start);
    const auto arguments = absolute ? std::vector<std::string>{"--directory=" + start.path("bbs").string()}
                                    : std::vector<std::string>{"-C", "bbs"};
    const auto outcome = start.run({.arguments = arguments});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(start.files(), boardFiles());
    EXPECT_NE(start.read("bbs/SF/DISPLAY/HOURS.BBS")->find("Total Callers"), std::string::npos);
  }
}

TEST(DirectoryOption, SetupWritesTheSettingsUnderTheDirectory) {
  Board start;
  start.makeDirectories("bbs/SF/WORK");
  start.makeDirectories("bbs/SF/DISPLAY");
  const auto outcome = start.run({.arguments = {"-C", "bbs", "--setup"}, .input = "HOURS\nMy Board\n\n\n"});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(start.files(), std::vector<std::string>{"bbs/SF/WORK/HORALUX.CFG"});
  EXPECT_EQ(start.read("bbs/SF/WORK/HORALUX.CFG"), "My Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
}

// A directory of the same name below the board must not catch the page.
TEST(DirectoryOption, RelativePageIsTakenFromTheStartingDirectory) {
  Board start;
  writeBoardBelow(start);
  start.makeDirectories("www");
  start.makeDirectories("bbs/www");
  const auto outcome = start.run({.arguments = {"-C", "bbs", "--html", "www/hours.html"}});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  auto expected = boardFiles();
  expected.emplace_back("www/hours.html");
  EXPECT_EQ(start.files(), expected);
  EXPECT_NE(start.read("www/hours.html")->find("<title>Test Board"), std::string::npos);
}

// Not there, or no directory: said with the reason, status 1, and nothing touched or drawn.
TEST(DirectoryOption, DirectoryThatCannotBeDriveCIsNamed) {
  Board start;
  start.write("file", "x");
  for (const auto& [directory, reason] :
       {std::pair{"nosuch", HostError::NameMissing}, std::pair{"file", HostError::NotADirectory}}) {
    SCOPED_TRACE(directory);
    const auto outcome = start.run({.arguments = {"-C", directory, "--setup"}, .input = "HOURS\nB\n\n\n"});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors,
              "horalux: " + std::string(directory) + ": cannot be drive C: " + hostWords(reason) + "\n");
    EXPECT_EQ(start.files(), std::vector<std::string>{"file"});
  }
}

TEST(PageOption, JoinedFormWritesThePage) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  const auto outcome = board.run({.arguments = {"--html=hours.html"}});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_TRUE(board.exists("hours.html"));
}

// -n --html FILE: the bulletin printed as by -n alone, the page's checks made, nothing written;
// a page that could not be written is the run's failure (status 1), after the bulletin.
TEST(PageOption, DryRunChecksThePageAndWritesNothing) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  board.makeDirectories("www");
  const auto before = board.files();
  const std::string bulletin = board.run({.arguments = {"-n"}}).output;
  ASSERT_NE(bulletin.find("Total Callers"), std::string::npos) << bulletin;

  struct Case {
    std::string page;
    int exitStatus;
    std::string errors;
  };
  for (const Case& c : {Case{"www/hours.html", 0, ""},
                        Case{"nosuch/hours.html", 1,
                             "horalux: nosuch/hours.html: Path not found " + hostWords(HostError::NameMissing) + "\n"},
                        Case{"SF/WORK/CALLERS.LOG", 1,
                             "horalux: SF/WORK/CALLERS.LOG: is the board's C:\\SF\\WORK\\CALLERS.LOG, which the page "
                             "would replace\n"}}) {
    SCOPED_TRACE(c.page);
    const auto outcome = board.run({.arguments = {"-n", "--html", c.page}});
    EXPECT_EQ(outcome.exitStatus, c.exitStatus);
    EXPECT_EQ(outcome.output, bulletin);
    EXPECT_EQ(outcome.errors, c.errors);
    EXPECT_EQ(board.files(), before);
  }
}

}  // namespace
}  // namespace horalux::testing
