// Tight memory at a terminal: whatever step runs out, the terminal's modes are as they were found
// and the status says how the run ended.
#include <gtest/gtest.h>

#include <string>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "tmux_pane.hpp"

namespace horalux::testing {
namespace {

// The sanitizers reserve terabytes of address space for their shadow memory: no limit fits them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ReservesAddressSpace = true;
#else
constexpr bool ReservesAddressSpace = false;
#endif

TEST(OutOfMemoryAtTerminal, TerminalModesComeBackAtEveryLimit) {
  if (ReservesAddressSpace) GTEST_SKIP() << "the address sanitizer reserves address space of its own";
  ASSERT_TRUE(TmuxPane::available()) << "tmux is not installed (tools/install-deps.sh tests)";
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "08").record(2, "20").bytes());

  // What the run needs without a terminal, to a 64 KiB step; at a terminal it needs a little more.
  unsigned long low = 1024;
  unsigned long high = 1024 * 1024;
  const auto completes = [&](unsigned long kib) {
    return board.run({.fakeTime = std::nullopt, .addressSpaceLimit = kib * 1024ULL}).exitStatus == 0;
  };
  ASSERT_TRUE(completes(high));
  while (high - low > 64) {
    const unsigned long middle = (low + high) / 2;
    (completes(middle) ? high : low) = middle;
  }

  int failed = 0;
  for (unsigned long kib = high - 1536; kib <= high + 512; kib += 128) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    TmuxPane pane(board.root(), TmuxPane::Session::Shell, {}, kib);
    ASSERT_TRUE(pane.waitForExit());
    const int status = pane.exitStatus();
    EXPECT_TRUE(status == 0 || status == 1 || status == 127) << status;
    EXPECT_EQ(pane.modesAfter(), pane.modesBefore());
    if (status == 1) ++failed;
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace horalux::testing
