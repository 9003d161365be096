// The program at a terminal: what the operator sees in an 80 x 25 pane, what the keyboard does,
// and that the terminal is left as it was found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "tmux_pane.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono_literals;

// The writer's end of a FIFO that stands for the caller log, once the program has opened the
// reader's end (until then the opening fails); -1 if it never does.
int openLogWriter(const std::filesystem::path& log) {
  for (int i = 0; i < 500; ++i) {
    if (const int writer = ::open(log.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) return writer;
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

// Whether the process runs (not stopped) while another process group has the terminal: a job the
// shell continued in the background. Waits for it, at most 20 s.
bool waitUntilRunningBehind(pid_t pid) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // After the name in parentheses: state, parent, process group, session, terminal, its group.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    char state = 0;
    long parent = 0, group = 0, session = 0, terminal = 0, terminalGroup = 0;
    if (fields >> state >> parent >> group >> session >> terminal >> terminalGroup && state != 'T' &&
        terminalGroup != group) {
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

class AtTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    // A machine without tmux has not tested the screen: that is a failure, not a pass.
    ASSERT_TRUE(TmuxPane::available()) << "tmux is not installed (tools/install-deps.sh tests)";
  }

  void writeLog() const {
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(411, "08").record(412, "20").record(10007, "21").bytes());
  }

  // Runs the program to its end without typing anything.
  std::unique_ptr<TmuxPane> runToEnd() const {
    auto pane = std::make_unique<TmuxPane>(board.root());
    EXPECT_TRUE(pane->waitForExit()) << "the run did not end";
    return pane;
  }

  Board board;
};

TEST_F(AtTerminal, NormalRunShowsTitleAndLastCaller) {
  board.writeStandardSettings();
  writeLog();
  const auto pane = runToEnd();
  EXPECT_EQ(pane->exitStatus(), 0);

  const auto rows = pane->rows();
  std::string top = " ╔";
  for (int i = 0; i < 74; ++i) top += "═";
  EXPECT_EQ(rows[0], top + "╗");
  EXPECT_EQ(rows[1].find("Horalux"), std::string(" ║").size() + 34);  // column 37
  EXPECT_NE(rows[3].find("For SpitFire v3.40"), std::string::npos);
  EXPECT_TRUE(rows[8].starts_with(" ╚═"));
  EXPECT_EQ(rows[9], "");
  EXPECT_EQ(rows[10], "Caller :  10007");
  for (std::size_t r = 11; r < 25; ++r) EXPECT_EQ(rows[r], "") << r + 1;
  EXPECT_EQ(pane->cursor(), std::make_pair(12, 1));

  // The box is yellow on blue; the columns right of it and what follows are reset.
  const auto coloured = pane->rowsWithColours();
  EXPECT_NE(coloured[0].find("93"), std::string::npos) << coloured[0];
  EXPECT_NE(coloured[0].find("44"), std::string::npos) << coloured[0];

  EXPECT_EQ(pane->modesAfter(), pane->modesBefore());
  EXPECT_TRUE(board.read("SF/DISPLAY/HOURS.BBS").has_value());
}

TEST_F(AtTerminal, MissingLogMessageOnAClearedScreen) {
  board.writeStandardSettings();
  const auto pane = runToEnd();
  EXPECT_EQ(pane->exitStatus(), 0);
  const auto rows = pane->rows();
  for (std::size_t r = 0; r < 25; ++r) {
    if (r == 11) {
      EXPECT_EQ(rows[r], "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory.");
    } else {
      EXPECT_EQ(rows[r], "") << r + 1;
    }
  }
  EXPECT_EQ(pane->cursor(), std::make_pair(13, 1));
  EXPECT_EQ(pane->modesAfter(), pane->modesBefore());
}

TEST_F(AtTerminal, FirstRunQuestionsAreTypedThenTheRunCompletes) {
  board.makeDirectories("SF/WORK");
  board.makeDirectories("SF/DISPLAY");
  writeLog();
  TmuxPane pane(board.root());

  ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? ? "));
  pane.type("HOURX");
  pane.key("BSpace");
  pane.type("S");
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(3, "Your BBS Name :> ? "));
  pane.type("Night, Owl");  // refused: a comma
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(6, "Your BBS Name :> ? "));
  pane.type("Night Owl");
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(8, "BBS Work Dir? (C:\\SF\\WORK Enter=YES) ? "));
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(10, "Display Directory (C:\\SF\\DISPLAY) ? "));
  pane.type("C:\\SF\\DISPLAY");
  ASSERT_TRUE(pane.waitForRow(10, "Display Directory (C:\\SF\\DISPLAY) ? C:\\SF\\DISPLAY"));

  const auto rows = pane.rows();
  EXPECT_EQ(rows[0], "Bulletin Name for Output? ? HOURS");
  EXPECT_EQ(rows[2], "Your BBS Name :> ? Night, Owl");
  EXPECT_EQ(rows[4], "Redo from start");
  EXPECT_EQ(rows[5], "Your BBS Name :> ? Night Owl");
  EXPECT_EQ(rows[7], "BBS Work Dir? (C:\\SF\\WORK Enter=YES) ?");
  EXPECT_EQ(pane.cursor(), std::make_pair(10, 50));
  EXPECT_NE(pane.modesNow(), pane.modesBefore());  // the keyboard is in its own modes meanwhile

  pane.key("Enter");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "Night Owl\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).totalLine, "Total Callers :  3");
  const auto after = pane.rows();
  EXPECT_NE(after[1].find("Horalux"), std::string::npos);
  EXPECT_EQ(after[10], "Caller :  10007");
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
}

TEST_F(AtTerminal, FailureReportStandsBelowTheProgressLine) {
  board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\GONE");
  writeLog();
  const auto pane = runToEnd();
  EXPECT_EQ(pane->exitStatus(), 1);
  const auto rows = pane->rows();
  EXPECT_EQ(rows[10], "Caller :  10007");
  EXPECT_EQ(rows[11], "");
  EXPECT_EQ(rows[12], "Path not found in writeBulletins");
  EXPECT_EQ(rows[13], "");
  EXPECT_EQ(rows[14], "Hit any key to return to system");
  EXPECT_EQ(pane->cursor(), std::make_pair(16, 1));
  EXPECT_EQ(pane->modesAfter(), pane->modesBefore());
}

// Keys typed while no question waits are not read, and the terminal does not echo them onto the
// screen either: they wait for the shell.
TEST_F(AtTerminal, KeysTypedOutsideAQuestionStayUnreadAndUnseen) {
  board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\GONE");
  writeLog();
  TmuxPane pane(board.root());
  ASSERT_TRUE(pane.waitForRow(15, "Hit any key to return to system"));
  pane.type("xyz");
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 1);
  const auto rows = pane.rows();
  EXPECT_EQ(rows[14], "Hit any key to return to system");
  EXPECT_EQ(rows[15], "");
  EXPECT_EQ(pane.cursor(), std::make_pair(16, 1));
  EXPECT_EQ(pane.unreadInput(), 4);  // "xyz" and the line end of its Enter
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
}

// A log that is slow to come (here a FIFO): the title shows while the log waits to be opened, and
// a signal while the scan waits for more leaves the terminal cursor where the model has it, below
// the progress line, however much of the progress line the terminal was sent.
TEST_F(AtTerminal, SignalWhileTheLogIsReadLeavesTheCursorBelowTheProgressLine) {
  board.writeStandardSettings();
  const auto log = board.path("SF/WORK/CALLERS.LOG");
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  TmuxPane pane(board.root());
  ASSERT_TRUE(pane.waitForRow(1, " ╔═"));

  const int writer = openLogWriter(log);
  ASSERT_GE(writer, 0);
  const std::string records = CallerLog().record(411, "08").record(412, "20").bytes();
  EXPECT_EQ(::write(writer, records.data(), records.size()), static_cast<ssize_t>(records.size()));
  ASSERT_TRUE(pane.waitForRow(11, "Caller :  412"));  // the scan has both and waits for more
  ASSERT_EQ(::kill(pane.programPid(), SIGTERM), 0);
  ASSERT_TRUE(pane.waitForExit());
  ::close(writer);
  EXPECT_EQ(pane.exitStatus(), 128 + SIGTERM);
  EXPECT_EQ(pane.cursor(), std::make_pair(12, 1));
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
  EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

// Stopped during the scan and continued behind the shell (bg), the run goes on and ends by itself
// or by a signal: it sets the terminal's modes only while it is in front, as one behind would be
// stopped for it. The log is a FIFO, so that the scan waits where the test wants it.
TEST_F(AtTerminal, ContinuedInTheBackgroundTheRunEnds) {
  for (const int signal : {0, SIGTERM}) {
    SCOPED_TRACE(signal);
    Board fresh;
    fresh.writeStandardSettings();
    const auto log = fresh.path("SF/WORK/CALLERS.LOG");
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    TmuxPane pane(fresh.root(), TmuxPane::Session::JobControl);
    ASSERT_TRUE(pane.waitForRow(1, " ╔═"));
    const int writer = openLogWriter(log);
    ASSERT_GE(writer, 0);
    const std::string records = CallerLog().record(411, "08").record(412, "20").bytes();
    const std::size_t half = records.size() / 2;
    EXPECT_EQ(::write(writer, records.data(), half), static_cast<ssize_t>(half));
    ASSERT_TRUE(pane.waitForRow(11, "Caller :  411"));  // in the scan, which waits for the rest
    const pid_t program = pane.programPid();
    ASSERT_EQ(::kill(program, SIGTSTP), 0);
    ASSERT_TRUE(waitUntilRunningBehind(program));  // the shell continues it behind itself
    if (signal != 0) {
      ASSERT_EQ(::kill(program, signal), 0);
    } else {
      EXPECT_EQ(::write(writer, records.data() + half, records.size() - half),
                static_cast<ssize_t>(records.size() - half));
    }
    ::close(writer);
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), signal == 0 ? 0 : 128 + signal);
    EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
    EXPECT_EQ(fresh.exists("SF/DISPLAY/HOURS.BBS"), signal == 0);
  }
}

// Started in a session of its own, the program has no screen to show even though its standard
// streams are a terminal: what it has to say goes to standard output as plain lines.
TEST_F(AtTerminal, WithoutControllingTerminalMessagesAreWrittenAsLines) {
  struct Case {
    bool logThere;
    int status;
    std::size_t row;  // 0-based
    std::string text;
  };
  for (const Case& c : {Case{false, 0, 0, "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory."},
                        Case{true, 1, 1, "Path not found in writeBulletins"}}) {
    SCOPED_TRACE(c.text);
    Board fresh;
    fresh.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\GONE");
    if (c.logThere) fresh.write("SF/WORK/CALLERS.LOG", CallerLog().record(411, "08").bytes());
    TmuxPane pane(fresh.root(), TmuxPane::Session::Own);
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), c.status);
    const auto rows = pane.rows();
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r], r == c.row ? c.text : "") << r + 1;
  }
}

TEST_F(AtTerminal, SignalAtAQuestionGivesTheTerminalBack) {
  struct Case {
    int signal;
    bool fromKeyboard;
  };
  for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, false}, Case{SIGHUP, false}}) {
    SCOPED_TRACE(c.signal);
    Board fresh;
    fresh.makeDirectories("SF/WORK");
    TmuxPane pane(fresh.root());
    ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? ? "));
    pane.type("HOU");
    ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? ? HOU"));
    if (c.fromKeyboard) {
      pane.key("C-c");
    } else {
      ASSERT_EQ(::kill(pane.programPid(), c.signal), 0);
    }
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), 128 + c.signal);
    EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
    EXPECT_EQ(pane.cursor(), std::make_pair(1, 32));
    EXPECT_FALSE(fresh.exists("SF/WORK/HORALUX.CFG"));
  }
}

TEST_F(AtTerminal, StoppedAtAQuestionThenContinued) {
  board.makeDirectories("SF/WORK");
  board.makeDirectories("SF/DISPLAY");
  writeLog();
  TmuxPane pane(board.root());
  ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? ? "));
  pane.type("HO");
  ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? ? HO"));
  const pid_t program = pane.programPid();

  ASSERT_EQ(::kill(program, SIGTSTP), 0);
  std::string stopped;
  for (int i = 0; i < 100 && stopped != pane.modesBefore(); ++i) {
    std::this_thread::sleep_for(20ms);
    stopped = pane.modesNow();
  }
  EXPECT_EQ(stopped, pane.modesBefore());  // given back while stopped

  // Meanwhile something else writes on the terminal; continuing paints the screen again.
  {
    std::ofstream tty(pane.ttyPath());
    tty << "\x1b[5;1Hwritten while stopped" << std::flush;
  }
  ASSERT_TRUE(pane.waitForRow(5, "written while stopped"));
  ASSERT_EQ(::kill(program, SIGCONT), 0);
  bool repainted = false;
  for (int i = 0; i < 200 && !repainted; ++i) {
    std::this_thread::sleep_for(20ms);
    repainted = pane.rows()[4].empty();
  }
  EXPECT_TRUE(repainted);
  EXPECT_EQ(pane.cursor(), std::make_pair(1, 31));
  pane.type("URS");
  ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? ? HOURS"));
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(3, "Your BBS Name :> ? "));
  for (const char* answer : {"B", "", ""}) {
    pane.type(answer);
    pane.key("Enter");
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
}

}  // namespace
}  // namespace horalux::testing
