// Runs started together on one board, as a nightly job and a sysop by hand may start them.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

constexpr int Runs = 24;

// A log long enough that the runs' scans and writes overlap.
std::string sharedLog() {
  CallerLog log;
  for (int caller = 1; caller <= 3000; ++caller) {
    // Kept in a variable, not prefixed to a temporary: g++ 12 at -O3 warns in error (-Wrestrict) on that.
    const std::string hour = std::to_string(caller % 24);
    log.record(caller, (caller % 24 < 10 ? "0" : "") + hour);
  }
  return log.bytes();
}

// Each run scans at a second of its own, which its bulletins' TO line shows.
std::string timeOf(int run) { return "1997-01-03 09:30:" + std::string(run < 10 ? "0" : "") + std::to_string(run); }

int runOf(const std::string& plainBulletin) {
  const std::string to = readBulletin(plainBulletin).toLine;
  const std::size_t at = to.find("09:30:");
  if (at == std::string::npos) throw std::runtime_error("no scan time in '" + to + "'");
  return std::stoi(to.substr(at + 6, 2));
}

// Both bulletins of one run alone, on a board of its own.
std::pair<std::string, std::string> aloneRun(const std::string& log, int run) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", log);
  const RunOutcome outcome = board.run({.fakeTime = timeOf(run)});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  return {board.read("SF/DISPLAY/HOURS.BBS").value_or(""), board.read("SF/DISPLAY/HOURS.CLR").value_or("")};
}

TEST(SideBySide, RunsStartedTogetherLeaveWholeBulletins) {
  const std::string log = sharedLog();
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", log);

  // Every run is started from this one thread and held at a gate until all are started: a
  // process under qemu-user that forks from several threads at once may hang its children.
  int gate[2] = {-1, -1};
  ASSERT_EQ(::pipe2(gate, O_CLOEXEC), 0);
  std::vector<RunningProgram> running;
  for (int run = 0; run < Runs; ++run) running.push_back(board.start({.fakeTime = timeOf(run), .startGate = gate[0]}));
  const std::string release(Runs, 'g');
  EXPECT_EQ(::write(gate[1], release.data(), release.size()), static_cast<ssize_t>(release.size()));
  ::close(gate[1]);
  ::close(gate[0]);
  std::vector<RunOutcome> outcomes;
  for (auto& program : running) outcomes.push_back(program.finish());
  for (int run = 0; run < Runs; ++run) {
    const RunOutcome& outcome = outcomes[static_cast<std::size_t>(run)];
    EXPECT_EQ(outcome.exitStatus, 0) << "run " << run << ": " << outcome.output << outcome.errors;
    EXPECT_FALSE(outcome.timedOut) << "run " << run;
  }
  // No temporary file is left.
  EXPECT_EQ(board.files(), (std::vector<std::string>{"SF/DISPLAY/HOURS.BBS", "SF/DISPLAY/HOURS.CLR",
                                                     "SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG"}));

  // Each bulletin is whole, byte for byte the one some run writes; the two may be of different runs.
  const std::string bbs = board.read("SF/DISPLAY/HOURS.BBS").value_or("");
  const std::string clr = board.read("SF/DISPLAY/HOURS.CLR").value_or("");
  // Without its colours the .CLR is a .BBS and one more line, the reset's.
  const std::string clrPlain = withoutColours(clr);
  ASSERT_TRUE(clrPlain.ends_with("\r\n\r\n"));
  EXPECT_EQ(bbs, aloneRun(log, runOf(bbs)).first);
  EXPECT_EQ(clr, aloneRun(log, runOf(clrPlain.substr(0, clrPlain.size() - 2))).second);
}

}  // namespace
}  // namespace horalux::testing
