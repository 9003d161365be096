// The run sequence in process, on a temporary board, with the screen model read directly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/model_console.hpp"
#include "console/terminal_keyboard.hpp"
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

// The screen's end and the writes to standard error, in the order they came.
using Events = std::vector<std::string>;

class FakeHost final : public RunHost {
 public:
  explicit FakeHost(bool terminal, Events* events = nullptr) : terminal_(terminal), events_(events) {}
  bool outputIsTerminal() const override { return terminal_; }
  bool inputIsTerminal() const override { return terminal_; }
  bool errorIsTerminal() const override { return terminal_; }
  int writeOutput(std::string_view bytes) override {
    output += bytes;
    return 0;
  }
  void writeError(std::string_view bytes) override {
    errors += bytes;
    if (events_ != nullptr) events_->emplace_back(bytes);
  }
  void pause() override { ++pauses; }

  std::string output;
  std::string errors;
  int pauses = 0;

 private:
  bool terminal_;
  Events* events_;
};

class RecordingPresenter final : public Presenter {
 public:
  explicit RecordingPresenter(Events& events) : events_(events) {}
  void updated(const ScreenModel&) override {}
  [[nodiscard]] bool updateShownNow() const override { return false; }
  void present(const ScreenModel&) override {}
  void mayWait(const ScreenModel&) override {}
  void beep() override {}
  void giveBack(const ScreenModel&, bool leaveBelow) override {
    events_.emplace_back(leaveBelow ? "given back, cursor below" : "given back");
  }

 private:
  Events& events_;
};

struct InProcessRun {
  explicit InProcessRun(const Board& board, bool terminal, std::deque<std::string> typed = {}, Events* events = nullptr)
      : drive(board.root()),
        files(drive),
        console(std::make_unique<ScriptedKeyboard>(std::move(typed)),
                events == nullptr ? std::unique_ptr<Presenter>(std::make_unique<UnseenPresenter>())
                                  : std::make_unique<RecordingPresenter>(*events)),
        host(terminal, events) {}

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
  // Standard error is the terminal too: the line naming the file went once the screen was given back.
  EXPECT_EQ(run.host.errors, "horalux: C:\\NOWHERE\\HOURS.BBS: Path not found (No such file or directory)\n");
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
// names it on standard error (below the screen when that is the terminal); the screen is as after
// any run.
TEST(RunProgram, PageThatCannotBeWrittenIsNamedOnStandardError) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal);
    Board board;
    board.writeStandardSettings();
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "01").bytes());
    InProcessRun run(board, terminal);
    const std::string page = "no-such-directory/page.html";  // beside the test, never created
    EXPECT_EQ(run.run({.htmlPage = page}), ExitFailureReport);
    const std::string line = "horalux: " + page + ": Path not found (No such file or directory)";
    EXPECT_EQ(run.host.errors, line + "\n");
    EXPECT_EQ(run.row(13), padded(""));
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
  EXPECT_EQ(run.host.errors, "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found (No such file or directory)\n");
}

// A standard error that is the terminal gets its lines once the screen is given back, below it;
// any other gets them at once. A run with nothing to say leaves the screen's end as it was.
TEST(RunProgram, LinesForStandardErrorAndTheScreensEnd) {
  const std::string missing = "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found (No such file or directory)\n";
  struct Case {
    bool logThere;
    bool terminal;
    Events expected;
  };
  for (const auto& c : {Case{false, true, {"given back, cursor below", missing}},
                        Case{false, false, {missing, "given back"}}, Case{true, true, {"given back"}}}) {
    SCOPED_TRACE(::testing::Message() << c.logThere << c.terminal);
    Board board;
    board.writeStandardSettings();
    if (c.logThere) board.write("SF/WORK/CALLERS.LOG", CallerLog().record(5, "05").bytes());
    Events events;
    InProcessRun run(board, c.terminal, {}, &events);
    EXPECT_EQ(run.run(), ExitNormal);
    EXPECT_EQ(events, c.expected);
  }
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

// A keyboard whose terminal refuses the modes a typed line needs (here a pipe, which has none):
// the questions end there, with the run's failure report and the host's reason, status 1, and no
// settings file.
TEST(RunProgram, KeyboardThatRefusesItsModesEndsTheQuestionsWithTheReason) {
  Board board;
  board.makeDirectories("SF/WORK");
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  DosDrive drive(board.root());
  FileSlots files(drive);
  ModelConsole console(std::make_unique<TerminalKeyboard>(ends[0]), std::make_unique<UnseenPresenter>());
  FixedClock clock;
  FakeHost host(false);
  RunContext context{console, files, clock, host};
  EXPECT_EQ(runProgram(context), ExitFailureReport);
  EXPECT_EQ(host.output, "\r\nInput past end of file in askSettings\r\n");
  EXPECT_EQ(host.errors,
            "horalux: C:\\SF\\WORK\\HORALUX.CFG: File not found (No such file or directory)\n"
            "horalux: /dev/tty: cannot set the keyboard's mode: Inappropriate ioctl for device\n");
  EXPECT_FALSE(board.exists("SF/WORK/HORALUX.CFG"));
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace horalux
