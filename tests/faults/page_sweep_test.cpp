// --html FILE with every file call failing in turn, or a signal raised there: the page comes
// after the bulletins, is either the former one or wholly the new one, and leaves no temporary
// file; a page that cannot be written says so and leaves the new bulletins.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <regex>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

const std::string PageFile = "www/hours.html";
const std::string FormerPage = "former page\n";
constexpr long MostCalls = 2000;

struct PageScenario {
  const char* name;
  int error;   // errno of every failure; 0: each kind's usual one
  int signal;  // raised at the Nth call instead of a failure
};

void prepare(const Board& board) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(11, "06").record(12, "21").bytes());
  board.write("SF/DISPLAY/HOURS.BBS", "former plain bulletin\r\n");
  board.write("SF/DISPLAY/HOURS.CLR", "former colour bulletin\r\n");
  board.makeDirectories("www");
  board.write(PageFile, FormerPage);
}

const RunOptions PageRun{.arguments = {"--html", PageFile}};

class EveryPageCallFails : public ::testing::TestWithParam<PageScenario> {};

TEST_P(EveryPageCallFails, PageIsWholeOrFormerAndComesLast) {
  const PageScenario& s = GetParam();
  std::optional<std::string> freshPage;
  BoardFiles fresh;
  {
    Board board;
    prepare(board);
    const auto clean = runWithFaults(board, {}, PageRun);
    ASSERT_EQ(clean.run.exitStatus, 0) << clean.run.output << clean.run.errors;
    freshPage = board.read(PageFile);
    fresh = boardFiles(board);
    ASSERT_NE(freshPage, FormerPage);
  }
  // The message, and the host's words for the failed call in parentheses.
  static const std::regex pageLine("horalux: www/hours\\.html: [A-Za-z/ ]+( \\([A-Za-z/ ]+\\))?\n");

  long n = 1;
  int pageFailures = 0;
  for (; n <= MostCalls; ++n) {
    Board board;
    prepare(board);
    const auto outcome = runWithFaults(board, {.nth = n, .error = s.error, .signal = s.signal}, PageRun);
    const RunOutcome& run = outcome.run;
    const std::string met = outcome.injected.empty() ? "nothing" : outcome.injected.front();
    SCOPED_TRACE("call " + std::to_string(n) + " (" + met + "): exit " + std::to_string(run.exitStatus) + ", signal " +
                 std::to_string(run.signal) + ", output \"" + run.output + "\", errors \"" + run.errors + "\"");
    ASSERT_FALSE(run.timedOut);

    std::vector<std::string> stray = strayFiles(board);
    std::erase(stray, PageFile);
    EXPECT_EQ(stray, std::vector<std::string>{});
    const auto page = board.read(PageFile);
    EXPECT_TRUE(page == FormerPage || page == freshPage);
    // The page only after both bulletins.
    if (page == freshPage) {
      EXPECT_EQ(boardFiles(board).clr, fresh.clr);
    }

    if (outcome.injected.empty()) {
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(page, freshPage);
      break;
    }
    if (s.signal != 0) {
      EXPECT_EQ(run.signal, s.signal);
    } else if (run.exitStatus == 0) {
      // A fault the run got past, or the missing-log message, which writes nothing.
      EXPECT_EQ(page, run.output.empty() ? freshPage : FormerPage);
    } else if (run.output.empty()) {
      // The page's own failure: named alone, after bulletins that stay written.
      ++pageFailures;
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_TRUE(std::regex_match(run.errors, pageLine)) << run.errors;
      EXPECT_EQ(page, FormerPage);
      EXPECT_EQ(boardFiles(board).bbs, fresh.bbs);
      EXPECT_EQ(boardFiles(board).clr, fresh.clr);
    } else {
      EXPECT_EQ(page, FormerPage);  // the failure report: no page without the bulletins
    }
    if (HasFailure()) break;
  }
  EXPECT_LE(n, MostCalls) << "the run never got past its faults";
  if (s.signal == 0) {
    EXPECT_GT(pageFailures, 0) << "no fault met the page";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EveryPageCallFails,
                         ::testing::Values(PageScenario{"Failing", 0, 0}, PageScenario{"NoSpace", ENOSPC, 0},
                                           PageScenario{"Terminated", 0, SIGTERM}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horalux::testing
