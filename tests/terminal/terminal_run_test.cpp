// The program at a terminal: what the operator sees in an 80 x 25 pane, what the keyboard does,
// and that the terminal is left as it was found.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <tuple>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "tmux_pane.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono_literals;

// A caller log that takes hours to read: the records, then a hole of a terabyte, which reads as
// NULs (dropped by the reader) and costs no disk. Cut back to the records, it ends at the next read.
// (Only plain files are read, so a FIFO cannot stand in for a slow log.)
void writeLongLog(const std::filesystem::path& log, const std::string& records) {
  std::ofstream(log, std::ios::binary) << records;
  std::filesystem::resize_file(log, std::uintmax_t{1} << 40);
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
    } else if (r == 12) {
      // Standard error is the terminal: the line naming the log follows once the screen is given back.
      EXPECT_EQ(rows[r], "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found (No such file or directory)");
    } else {
      EXPECT_EQ(rows[r], "") << r + 1;
    }
  }
  EXPECT_EQ(pane->cursor(), std::make_pair(14, 1));
  EXPECT_EQ(pane->modesAfter(), pane->modesBefore());
}

// A warning about the log waits for the screen's end and stands below it; the screen is as for a
// clean log.
TEST_F(AtTerminal, WarningsFollowTheScreen) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog("8:15:00 ").record(411, "08").record(412, "99").bytes());
  const auto pane = runToEnd();
  EXPECT_EQ(pane->exitStatus(), 0);
  const auto rows = pane->rows();
  EXPECT_NE(rows[1].find("Horalux"), std::string::npos);
  EXPECT_EQ(rows[10], "Caller :  412");
  // Each warning begins a row and wraps at column 80.
  const std::string warning = "horalux: C:\\SF\\WORK\\CALLERS.LOG: warning: ";
  EXPECT_EQ(rows[11] + rows[12], warning +
                                     "the header's time at column 37 is \"8:15:00 \", not of the form hh:mm:ss; "
                                     "the bulletins show it as it stands");
  EXPECT_EQ(rows[13] + rows[14],
            warning + "the hour of 1 call could not be read or lay outside 0 to 24: it was not counted");
  for (std::size_t r = 15; r < 25; ++r) EXPECT_EQ(rows[r], "") << r + 1;
  EXPECT_EQ(pane->cursor(), std::make_pair(16, 1));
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

// Over a readable settings file each question shows its current value, Enter keeps it, a name no
// run could use is refused with why below it, and a directory not there is taken with a warning
// below the screen.
TEST_F(AtTerminal, SetupStartsFromTheCurrentValuesAndEndsWithoutARun) {
  board.writeStandardSettings("OLD");
  writeLog();
  {
    TmuxPane pane(board.root(), TmuxPane::Session::Shell, {"--setup"});
    ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? [OLD] ? "));
    pane.type("HOURS.X");
    pane.key("Enter");
    ASSERT_TRUE(pane.waitForRow(4, "Bulletin Name for Output? [OLD] ? "));
    pane.type("HOURS");
    pane.key("Enter");
    for (const auto& [row, prompt, answer] : std::initializer_list<std::tuple<int, std::string, std::string>>{
             {6, "Your BBS Name :> [Test Board] ? ", "\"Night, Owl\""},
             {8, "BBS Work Dir? (C:\\SF\\WORK Enter=YES) [C:\\SF\\WORK] ? ", ""},
             {10, "Display Directory (C:\\SF\\DISPLAY) [C:\\SF\\DISPLAY] ? ", "C:\\SF\\NEW"}}) {
      ASSERT_TRUE(pane.waitForRow(row, prompt));
      if (!answer.empty()) pane.type(answer);
      pane.key("Enter");
    }
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), 0);
    // The questions stay on the screen: no title, no run.
    const auto rows = pane.rows();
    EXPECT_EQ(rows[0], "Bulletin Name for Output? [OLD] ? HOURS.X");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "the name may hold no dot: .BBS and .CLR are added to it");
    EXPECT_EQ(rows[3], "Bulletin Name for Output? [OLD] ? HOURS");
    EXPECT_EQ(rows[5], "Your BBS Name :> [Test Board] ? \"Night, Owl\"");
    EXPECT_EQ(rows[9], "Display Directory (C:\\SF\\DISPLAY) [C:\\SF\\DISPLAY] ? C:\\SF\\NEW");
    // The warning below the last row the questions used.
    EXPECT_EQ(rows[10] + rows[11],
              "horalux: C:\\SF\\NEW: warning: the directory is not there (Path not found); kept as the display "
              "directory");
    for (std::size_t r = 12; r < 25; ++r) EXPECT_EQ(rows[r], "") << r + 1;
    EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
  }
  const std::string settings = "\"Night, Owl\"\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\NEW\r\n";
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
  EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.BBS"));

  // Ctrl-D at a question ends the input: the file stays as it was.
  TmuxPane pane(board.root(), TmuxPane::Session::Shell, {"--setup"});
  ASSERT_TRUE(pane.waitForRow(1, "Bulletin Name for Output? [HOURS] ? "));
  pane.type("NEW");
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(3, "Your BBS Name :> [Night, Owl] ? "));
  pane.key("C-d");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 1);
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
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
  // The line naming the file, below the last row of the screen.
  EXPECT_EQ(rows[15], "horalux: C:\\SF\\GONE\\HOURS.BBS: Path not found (No such file or directory)");
  EXPECT_EQ(pane->cursor(), std::make_pair(17, 1));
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
  EXPECT_EQ(rows[15], "horalux: C:\\SF\\GONE\\HOURS.BBS: Path not found (No such file or directory)");
  EXPECT_EQ(pane.cursor(), std::make_pair(17, 1));
  EXPECT_EQ(pane.unreadInput(), 4);  // "xyz" and the line end of its Enter
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
}

// A log that takes long to read: a signal during the scan leaves the terminal cursor where the
// model has it, below the progress line, however much of the progress line the terminal was sent.
TEST_F(AtTerminal, SignalWhileTheLogIsReadLeavesTheCursorBelowTheProgressLine) {
  board.writeStandardSettings();
  writeLongLog(board.path("SF/WORK/CALLERS.LOG"), CallerLog().record(411, "08").record(412, "20").bytes());
  TmuxPane pane(board.root());
  ASSERT_TRUE(pane.waitForRow(1, " ╔═"));
  ASSERT_TRUE(pane.waitForRow(11, "Caller :  412"));  // the scan is past the records
  ASSERT_EQ(::kill(pane.programPid(), SIGTERM), 0);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 128 + SIGTERM);
  EXPECT_EQ(pane.cursor(), std::make_pair(12, 1));
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
  EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

// Stopped during the scan and continued behind the shell (bg), the run goes on and ends by itself
// (its log cut back to the records) or by a signal: it sets the terminal's modes only while it is
// in front, as one behind would be stopped for it.
TEST_F(AtTerminal, ContinuedInTheBackgroundTheRunEnds) {
  for (const int signal : {0, SIGTERM}) {
    SCOPED_TRACE(signal);
    Board fresh;
    fresh.writeStandardSettings();
    const auto log = fresh.path("SF/WORK/CALLERS.LOG");
    const std::string records = CallerLog().record(411, "08").record(412, "20").bytes();
    writeLongLog(log, records);
    TmuxPane pane(fresh.root(), TmuxPane::Session::JobControl);
    ASSERT_TRUE(pane.waitForRow(1, " ╔═"));
    ASSERT_TRUE(pane.waitForRow(11, "Caller :  412"));  // in the scan, past the records
    const pid_t program = pane.programPid();
    ASSERT_EQ(::kill(program, SIGTSTP), 0);
    ASSERT_TRUE(waitUntilRunningBehind(program));  // the shell continues it behind itself
    if (signal != 0) {
      ASSERT_EQ(::kill(program, signal), 0);
    } else {
      std::filesystem::resize_file(log, records.size());
    }
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), signal == 0 ? 0 : 128 + signal);
    EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
    EXPECT_EQ(fresh.exists("SF/DISPLAY/HOURS.BBS"), signal == 0);
  }
}

// Started in a session of its own, the program has no screen to show even though its standard
// streams are a terminal: what it has to say goes to standard output as plain lines, and the line
// naming the file to standard error after them.
TEST_F(AtTerminal, WithoutControllingTerminalMessagesAreWrittenAsLines) {
  struct Case {
    bool logThere;
    int status;
    std::size_t row;  // 0-based
    std::string text;
    std::string diagnostic;  // on the next row
  };
  for (const Case& c : {Case{false, 0, 0, "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory.",
                             "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found (No such file or directory)"},
                        Case{true, 1, 1, "Path not found in writeBulletins",
                             "horalux: C:\\SF\\GONE\\HOURS.BBS: Path not found (No such file or directory)"}}) {
    SCOPED_TRACE(c.text);
    Board fresh;
    fresh.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\GONE");
    if (c.logThere) fresh.write("SF/WORK/CALLERS.LOG", CallerLog().record(411, "08").bytes());
    TmuxPane pane(fresh.root(), TmuxPane::Session::Own);
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), c.status);
    const auto rows = pane.rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r], r == c.row ? c.text : r == c.row + 1 ? c.diagnostic : "") << r + 1;
    }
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
  pane.type("B");
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(5, "BBS Work Dir?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForRow(7, "Display Directory"));
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), "B\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
}

}  // namespace
}  // namespace horalux::testing
