// --html through a link that someone changes while the run goes on: at each file call of the
// run in turn, or all the time from a thread of the test's. The page goes where the link
// pointed as the page's writer opened, or nowhere; none of the board's files ever changes but
// by the run's own bulletins.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

namespace fs = std::filesystem;

const std::string Link = "page.html";
const std::string Harmless = "www/harmless.html";
constexpr long MostCalls = 2000;

void prepare(const Board& board) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(11, "06").record(12, "21").bytes());
  board.write("SF/DISPLAY/HOURS.BBS", "former plain bulletin\r\n");
  board.write("SF/DISPLAY/HOURS.CLR", "former colour bulletin\r\n");
  board.makeDirectories("www");
  board.write(Harmless, "former page\n");
}

// The link at Link made to name target, in one rename, as a hostile user would.
void pointLink(const Board& board, const std::string& target) {
  const fs::path flip = board.path(Link + ".test");
  fs::remove(flip);
  fs::create_symlink(target, flip);
  fs::rename(flip, board.path(Link));
}

// What the board's files must be after any run: the settings and the log as they were, the
// bulletins those the run writes, and nothing else but the page's files.
void expectBoardFilesKept(const Board& board, const BoardFiles& former, const BoardFiles& fresh,
                          const std::optional<std::string>& log) {
  const BoardFiles after = boardFiles(board);
  EXPECT_EQ(after.settings, former.settings);
  EXPECT_EQ(board.read("SF/WORK/CALLERS.LOG"), log);
  EXPECT_EQ(after.bbs, fresh.bbs);
  EXPECT_EQ(after.clr, fresh.clr);
  std::vector<std::string> stray = strayFiles(board);
  std::erase(stray, Link);
  std::erase(stray, Harmless);
  EXPECT_EQ(stray, std::vector<std::string>{});
}

const RunOptions PageRun{.arguments = {"--html", Link}};

struct Swap {
  const char* name;
  std::string boardFile;  // relative to the root
  bool towardsBoard;      // the link names the harmless file first, then the board's; or back
};

class LinkSwappedAtEachCall : public ::testing::TestWithParam<Swap> {};

TEST_P(LinkSwappedAtEachCall, NoBoardFileChanges) {
  const Swap& s = GetParam();
  const std::string first = s.towardsBoard ? Harmless : s.boardFile;
  const std::string then = s.towardsBoard ? s.boardFile : Harmless;
  BoardFiles fresh;
  {
    Board board;
    prepare(board);
    ASSERT_EQ(runWithFaults(board, {}).run.exitStatus, 0);
    fresh = boardFiles(board);
  }

  long n = 1;
  for (; n <= MostCalls; ++n) {
    Board board;
    prepare(board);
    pointLink(board, first);
    const BoardFiles former = boardFiles(board);
    const auto log = board.read("SF/WORK/CALLERS.LOG");
    const auto outcome =
        runWithFaults(board, {.nth = n, .relinkAt = fs::canonical(board.root()) / Link, .relinkTo = then}, PageRun);
    const RunOutcome& run = outcome.run;
    const std::string met = outcome.injected.empty() ? "nothing" : outcome.injected.front();
    SCOPED_TRACE("call " + std::to_string(n) + " (" + met + "): exit " + std::to_string(run.exitStatus) +
                 ", errors \"" + run.errors + "\"");
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 1);
    expectBoardFilesKept(board, former, fresh, log);
    // A page written went where the link led as the writer opened: the harmless file.
    if (run.exitStatus == 0) {
      EXPECT_TRUE(board.read(Harmless)->starts_with("<!DOCTYPE html>"));
    }
    if (outcome.injected.empty()) break;
    if (HasFailure()) break;
  }
  EXPECT_LE(n, MostCalls);
}

INSTANTIATE_TEST_SUITE_P(BoardFiles, LinkSwappedAtEachCall,
                         ::testing::Values(Swap{"TowardsTheLog", "SF/WORK/CALLERS.LOG", true},
                                           Swap{"AwayFromTheLog", "SF/WORK/CALLERS.LOG", false},
                                           Swap{"TowardsTheSettings", "SF/WORK/HORALUX.CFG", true},
                                           Swap{"AwayFromTheSettings", "SF/WORK/HORALUX.CFG", false},
                                           Swap{"TowardsThePlainBulletin", "SF/DISPLAY/HOURS.BBS", true},
                                           Swap{"AwayFromThePlainBulletin", "SF/DISPLAY/HOURS.BBS", false},
                                           Swap{"TowardsTheColourBulletin", "SF/DISPLAY/HOURS.CLR", true},
                                           Swap{"AwayFromTheColourBulletin", "SF/DISPLAY/HOURS.CLR", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LinkFlippedWhileRunsGoOn, NoBoardFileChanges) {
  Board board;
  prepare(board);
  ASSERT_EQ(board.run().exitStatus, 0);
  const BoardFiles fresh = boardFiles(board);
  const auto log = board.read("SF/WORK/CALLERS.LOG");
  pointLink(board, Harmless);

  std::atomic<bool> done{false};
  std::thread flipper([&] {
    const std::string targets[] = {Harmless, "SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG", "SF/DISPLAY/HOURS.BBS",
                                   "SF/DISPLAY/HOURS.CLR"};
    for (std::size_t i = 0; !done.load(); ++i) pointLink(board, targets[i % std::size(targets)]);
  });
  int runs = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < until && !::testing::Test::HasFailure()) {
    const auto run = board.run(PageRun);
    ++runs;
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << run.exitStatus << run.errors;
    const BoardFiles after = boardFiles(board);
    EXPECT_EQ(after.settings, fresh.settings);
    EXPECT_EQ(board.read("SF/WORK/CALLERS.LOG"), log);
    EXPECT_EQ(after.bbs, fresh.bbs);
    EXPECT_EQ(after.clr, fresh.clr);
  }
  done = true;
  flipper.join();
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace horalux::testing
