// Every file call of a run failing in turn, N = 1, 2, 3, ... until a run no longer meets its
// failure: whatever fails, the run ends in one of the ways the run sequence allows, and each
// file it may write is either exactly as before or wholly the new one.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <regex>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";
const std::string FormerSettings = "Old Board\r\nHOURS\r\n";  // incomplete: asked again
const std::string Answers = "HOURS\nNew Board\n\n\n";
constexpr long MostCalls = 2000;

struct Scenario {
  const char* name;
  bool firstRun;
  int error;   // errno of every failure; 0: each kind's usual one
  int signal;  // raised at the Nth call instead of a failure
};

void prepare(const Board& board, bool firstRun) {
  board.writeStandardSettings();
  if (firstRun) board.write("SF/WORK/HORALUX.CFG", FormerSettings);
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(11, "06").record(12, "06").record(13, "21").bytes());
  board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
  board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
}

// Answers for the questions of a first run; a scheduled run has nobody to answer them.
RunOptions input(const Scenario& s) {
  RunOptions options;
  if (s.firstRun) options.input = Answers;
  return options;
}

const std::string Messages =
    "(Input past end of file|File not found|Path not found|Permission denied|Path/File access error|"
    "File already open|Bad file name|Bad file name or number|Too many files|Disk full)";

bool isReport(const std::string& output) {
  static const std::regex report("\r\n" + Messages +
                                 " in (askSettings|writeSettings|scanCallerLog|scaleChart|writeBulletins)\r\n");
  return std::regex_match(output, report);
}

// The line on standard error after a report or the missing-log message: one of the board's files
// and what it met, with the host's words where a system call failed. An end of input at the
// questions is reported after why the settings file could not be read.
bool isDiagnostic(const std::string& errors) {
  static const std::string settings = R"(horalux: C:\\SF\\WORK\\HORALUX\.CFG: )";
  static const std::string hostWords = R"(( \([A-Za-z/ ]+\))?)";
  static const std::regex line(
      "(" + settings + "(" + Messages + hostWords +
      "|I/O error|the file holds fewer than four values|its lines end with LF alone)\n" + settings +
      "Input past end of file\n)|" +
      R"((horalux: C:\\SF\\(WORK\\HORALUX\.CFG|WORK\\CALLERS\.LOG|DISPLAY\\HOURS\.(BBS|CLR)): ()" + Messages +
      hostWords + "|I/O error)\n)");
  return std::regex_match(errors, line);
}

const std::string LogMissing = "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory.\r\n";

class EveryCallFails : public ::testing::TestWithParam<Scenario> {};

TEST_P(EveryCallFails, RunEndsAsAllowedAndFilesStayWhole) {
  const Scenario& s = GetParam();
  BoardFiles former;
  BoardFiles fresh;
  {
    Board board;
    prepare(board, s.firstRun);
    former = boardFiles(board);
    const auto clean = runWithFaults(board, {}, input(s));
    ASSERT_EQ(clean.run.exitStatus, 0) << clean.run.output << clean.run.errors;
    ASSERT_GT(clean.counted, 0) << "the fault library counted no call";
    fresh = boardFiles(board);
    ASSERT_NE(fresh.bbs, former.bbs);
  }

  long n = 1;
  for (; n <= MostCalls; ++n) {
    Board board;
    prepare(board, s.firstRun);
    const auto outcome = runWithFaults(board, {.nth = n, .error = s.error, .signal = s.signal}, input(s));
    const RunOutcome& run = outcome.run;
    const BoardFiles after = boardFiles(board);
    const std::string met = outcome.injected.empty() ? "nothing" : outcome.injected.front();
    SCOPED_TRACE("call " + std::to_string(n) + " (" + met + "): exit " + std::to_string(run.exitStatus) + ", signal " +
                 std::to_string(run.signal) + ", output \"" + run.output + "\", errors \"" + run.errors + "\"");

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
    EXPECT_TRUE(after.settings == former.settings || after.settings == fresh.settings);
    EXPECT_TRUE(after.bbs == former.bbs || after.bbs == fresh.bbs);
    EXPECT_TRUE(after.clr == former.clr || after.clr == fresh.clr);
    // The plain bulletin is complete before the coloured one is begun.
    if (after.bbs == former.bbs) {
      EXPECT_EQ(after.clr, former.clr);
    }

    if (outcome.injected.empty()) {
      // Past the run's last call: the run of a board without faults.
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(after.bbs, fresh.bbs);
      EXPECT_EQ(after.clr, fresh.clr);
      break;
    }
    if (s.signal != 0) {
      EXPECT_EQ(run.signal, s.signal);
      EXPECT_EQ(run.output, "");
      EXPECT_EQ(run.errors, "");
      continue;
    }
    ASSERT_EQ(run.signal, 0);
    if (run.exitStatus == 0) {
      // A normal end, or the missing-log message, which writes nothing.
      if (run.output.empty()) {
        EXPECT_EQ(run.errors, "");
      } else {
        EXPECT_EQ(run.output, LogMissing);
        EXPECT_TRUE(isDiagnostic(run.errors)) << run.errors;
      }
      EXPECT_TRUE((after.bbs == fresh.bbs && after.clr == fresh.clr) ||
                  (after.bbs == former.bbs && after.clr == former.clr));
    } else {
      // A failure report, or the missing-log message for a log that is there but was not opened.
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_TRUE(isReport(run.output) || run.output == LogMissing) << run.output;
      EXPECT_TRUE(isDiagnostic(run.errors)) << run.errors;
    }
    if (HasFailure()) break;  // one broken call is enough to show
  }
  EXPECT_LE(n, MostCalls) << "the run never got past its faults";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EveryCallFails,
                         ::testing::Values(Scenario{"NormalRun", false, 0, 0}, Scenario{"FirstRun", true, 0, 0},
                                           Scenario{"NormalRunInterrupted", false, EINTR, 0},
                                           Scenario{"FirstRunNoSpace", true, ENOSPC, 0},
                                           Scenario{"NormalRunVanished", false, ENOENT, 0},
                                           Scenario{"NormalRunTerminated", false, 0, SIGTERM},
                                           Scenario{"FirstRunInterruptedByCtrlC", true, 0, SIGINT},
                                           Scenario{"NormalRunHungUp", false, 0, SIGHUP}),
                         CaseName());

}  // namespace
}  // namespace horalux::testing
