// The Windows build in a console under wine (make test-windows), as a smoke test: wine's console
// on a terminal loses cells of large writes, so the screen is not read cell by cell here (the
// native build's terminal tests do that); what is checked is that a run in a console ends as it
// should, gives the terminal back and answers Ctrl-C.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/windows_holder.hpp"
#include "terminal/tmux_pane.hpp"

namespace horalux::testing {
namespace {

bool anyRowHolds(const TmuxPane& pane, const std::string& text, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    for (const auto& row : pane.rows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

class WindowsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!programIsForWindows() || !TmuxPane::available()) GTEST_SKIP() << "the Windows build under wine in tmux";
  }
  Board board;
};

TEST_F(WindowsConsole, RunEndsWithItsLastCallerAndTheTerminalsModes) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(411, "08").record(412, "20").record(10007, "21").bytes());
  TmuxPane pane(board.root());
  ASSERT_TRUE(pane.waitForExit(std::chrono::seconds(60)));
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_TRUE(anyRowHolds(pane, "Caller :  10007", std::chrono::seconds(1)));
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
  EXPECT_EQ(readBulletin(board.read("SF/DISPLAY/HOURS.BBS").value_or("")).totalLine, "Total Callers :  3");
}

// Ctrl-C at a question: the console given back, nothing written, and the status of a program
// that Ctrl-C ended (0xC000013A, of which a shell sees the low byte).
TEST_F(WindowsConsole, CtrlCAtAQuestionEndsTheRun) {
  board.makeDirectories("SF/WORK");
  board.makeDirectories("SF/DISPLAY");
  TmuxPane pane(board.root());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  pane.type("HOU");
  ASSERT_TRUE(anyRowHolds(pane, "HOU", std::chrono::seconds(20)));
  pane.key("C-c");
  ASSERT_TRUE(pane.waitForExit(std::chrono::seconds(20)));
  EXPECT_EQ(pane.exitStatus(), 0x3A);
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
  EXPECT_EQ(board.files(), std::vector<std::string>{});
}

// Answers pasted at once come to the program in one batch of the console's input records: what
// follows each Enter is the next answer, and none is lost.
TEST_F(WindowsConsole, PastedAnswersAreEachTaken) {
  board.makeDirectories("SF/WORK");
  board.makeDirectories("SF/DISPLAY");
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(411, "08").record(412, "20").bytes());
  TmuxPane pane(board.root());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  pane.type("HOU");
  ASSERT_TRUE(anyRowHolds(pane, "HOU", std::chrono::seconds(20)));
  pane.type("RS\rMy Board\r\rC:\\SF\\DISPLAY\r");
  ASSERT_TRUE(pane.waitForExit(std::chrono::seconds(60)));
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "My Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  EXPECT_EQ(readBulletin(board.read("SF/DISPLAY/HOURS.BBS").value_or("")).totalLine, "Total Callers :  2");
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
}

// Ctrl-C while the writer waits for a bulletin that another program holds: the run's own thread
// ends the run at that wait, well before the control handler's second is up; the former bulletin
// stays, no temporary file is left and the console has its modes back. Held without sharing, the
// writer waits before its temporary file is made; shared for reading and writing, it waits to
// rename the temporary file written, which the ending removes.
class WindowsConsoleHeld : public WindowsConsole, public ::testing::WithParamInterface<WindowsHolder::Sharing> {};

TEST_P(WindowsConsoleHeld, CtrlCWhileABulletinIsHeldEndsTheRunAtItsWait) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(411, "08").record(412, "20").bytes());
  board.write("SF/DISPLAY/HOURS.BBS", "former plain bulletin\r\n");
  const auto held = WindowsHolder::hold(board.path("SF/DISPLAY/HOURS.BBS"), 20, GetParam());
  if (!held) GTEST_SKIP() << "no Windows helper to hold the file (HORALUX_TEST_HOLDER)";
  TmuxPane pane(board.root());
  // The last caller stands on the screen as the bulletins are written: the writer then waits for
  // the held file for two seconds.
  ASSERT_TRUE(anyRowHolds(pane, "Caller :  412", std::chrono::seconds(30)));
  const auto pressed = std::chrono::steady_clock::now();
  pane.key("C-c");
  ASSERT_TRUE(pane.waitForExit(std::chrono::seconds(20)));
  const auto took = std::chrono::steady_clock::now() - pressed;
  EXPECT_EQ(pane.exitStatus(), 0x3A);
  EXPECT_LT(took, std::chrono::milliseconds(900)) << "the handler's fallback ended the run, not the run's thread";
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), "former plain bulletin\r\n");
  for (const auto& name : board.files()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

INSTANTIATE_TEST_SUITE_P(Sharing, WindowsConsoleHeld,
                         ::testing::Values(WindowsHolder::Sharing::None, WindowsHolder::Sharing::ReadWrite),
                         [](const auto& sharing) {
                           return sharing.param == WindowsHolder::Sharing::None ? "NotShared" : "SharedReadWrite";
                         });

}  // namespace
}  // namespace horalux::testing
