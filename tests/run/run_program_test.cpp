// The run sequence in process, on a temporary board, with the screen model read directly.
#include <gtest/gtest.h>

#include "console/model_console.hpp"
#include "run/run_program.hpp"
#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/fixed_clock.hpp"
#include "support/scripted_console.hpp"

namespace horalux {
namespace {

using testing::Board;
using testing::CallerLog;
using testing::FixedClock;
using testing::ScriptedKeyboard;

class FakeHost final : public RunHost {
 public:
  explicit FakeHost(bool terminal) : terminal_(terminal) {}
  bool outputIsTerminal() const override { return terminal_; }
  bool inputIsTerminal() const override { return terminal_; }
  bool errorIsTerminal() const override { return terminal_; }
  void writeOutput(std::string_view bytes) override { output += bytes; }
  void writeError(std::string_view bytes) override { errors += bytes; }
  void pause() override { ++pauses; }

  std::string output;
  std::string errors;
  int pauses = 0;

 private:
  bool terminal_;
};

struct InProcessRun {
  explicit InProcessRun(const Board& board, bool terminal, std::deque<std::string> typed = {})
      : drive(board.root()),
        files(drive),
        console(std::make_unique<ScriptedKeyboard>(std::move(typed)), std::make_unique<UnseenPresenter>()),
        host(terminal) {}

  int run(const RunRequest& request = {}) {
    RunContext context{console, files, clock, host};
    return runProgram(context, request);
  }
  std::string row(int number) const { return console.screen().rowText(number); }

  DosDrive drive;
  FileSlots files;
  ModelConsole console;
  FixedClock clock;
  FakeHost host;
};

std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(RunProgram, NormalRunLeavesTheTitleAndTheLastCallerNumber) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(10000, "01").record(999, "02").bytes());
  InProcessRun run(board, true);
  ASSERT_EQ(run.run(), ExitNormal);
  // The tail of the longer number stays behind the shorter one.
  EXPECT_EQ(run.row(11), padded("Caller :  999 0 "));
  EXPECT_EQ(run.console.screen().cursorRow(), 12);
  EXPECT_EQ(run.console.screen().cursorColumn(), 1);
  EXPECT_EQ(run.row(2).substr(36, 7), "Horalux");
  EXPECT_EQ(run.host.output, "");
}

TEST(RunProgram, FailureReportOnTheTerminalContinuesFromTheCursor) {
  Board board;
  board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\NOWHERE");
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "01").bytes());
  InProcessRun run(board, true);
  EXPECT_EQ(run.run(), ExitFailureReport);
  EXPECT_EQ(run.row(13), padded("Path not found in writeBulletins"));
  EXPECT_EQ(run.row(14), padded(""));
  EXPECT_EQ(run.row(15), padded("Hit any key to return to system"));
  EXPECT_EQ(run.console.screen().cursorRow(), 16);
  EXPECT_EQ(run.host.pauses, 1);
  EXPECT_EQ(run.host.output, "");  // the report went through the screen
  EXPECT_EQ(run.host.errors, "");  // and standard error is the terminal too
}

TEST(RunProgram, FailureReportWithoutTerminalGoesToStandardOutput) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", "");
  InProcessRun run(board, false);
  EXPECT_EQ(run.run(), ExitFailureReport);
  EXPECT_EQ(run.host.output, "\r\nOverflow in scaleChart\r\n");
  EXPECT_EQ(run.host.pauses, 0);
  // No caller line was examined: no progress line, the cursor still below the box.
  EXPECT_EQ(run.row(11), padded(""));
}

// The page comes after the bulletins: its failure is no failure report, only the line that
// names it, on standard error or, when that is the terminal, through the screen beside it.
TEST(RunProgram, PageThatCannotBeWrittenIsNamedOnTheScreenOrStandardError) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal);
    Board board;
    board.writeStandardSettings();
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "01").bytes());
    InProcessRun run(board, terminal);
    const std::string page = "no-such-directory/page.html";  // beside the test, never created
    EXPECT_EQ(run.run({.htmlPage = page}), ExitFailureReport);
    const std::string line = "horalux: " + page + ": Path not found";
    EXPECT_EQ(run.host.errors, terminal ? "" : line + "\n");
    EXPECT_EQ(run.row(13), padded(terminal ? line : ""));
    EXPECT_EQ(run.host.output, "");
    EXPECT_EQ(run.host.pauses, 0);
    EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.CLR"));
  }
}

TEST(RunProgram, MissingLogMessageNamesTheWorkDirectory) {
  Board board;
  board.writeStandardSettings();
  InProcessRun run(board, true);
  EXPECT_EQ(run.run(), ExitNormal);
  EXPECT_EQ(run.row(1), padded(""));
  EXPECT_EQ(run.row(12), padded("Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory."));
  EXPECT_EQ(run.console.screen().cursorRow(), 13);
  EXPECT_EQ(run.host.output, "");
  EXPECT_EQ(run.host.errors, "");
}

TEST(RunProgram, FirstRunQuestionsThenTheTitleScreen) {
  Board board;
  board.makeDirectories("SF/WORK");
  board.makeDirectories("SF/DISPLAY");
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(5, "05").bytes());
  InProcessRun run(board, true, {"HOURS", "a,b", "My Board", "", ""});
  ASSERT_EQ(run.run(), ExitNormal);
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "My Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  // The title screen cleared the questions away.
  EXPECT_EQ(run.row(2).substr(36, 7), "Horalux");
  EXPECT_EQ(run.row(11), padded("Caller :  5 "));
}

}  // namespace
}  // namespace horalux
