// The ending that the console's control handler asks for and the run's thread carries out. A
// program of its own: once an ending is asked in a process, every later step of it ends there.
#include "win32/end_request.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace horalux {
namespace {

std::atomic<int> endings{0};
std::atomic<DWORD> endingThread{0};

void countEnding() noexcept {
  endings.fetch_add(1);
  endingThread.store(::GetCurrentThreadId());
}

// A wait of the run's thread wakes for the ending at once and carries it out there, once; the
// handler's later claims and a second event's ask find it taken.
TEST(EndRequest, AWaitWakesForTheEndingAndCarriesItOutOnItsOwnThread) {
  setEndingSteps(countEnding);
  endIfAsked();  // nothing asked yet: goes on
  EXPECT_EQ(endings.load(), 0);

  std::thread handler([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(askToEnd());
    EXPECT_FALSE(askToEnd());
  });
  const auto start = std::chrono::steady_clock::now();
  (void)waitOrEnd(nullptr, 20'000);
  const auto waited = std::chrono::steady_clock::now() - start;
  handler.join();

  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_EQ(endings.load(), 1);
  EXPECT_EQ(endingThread.load(), ::GetCurrentThreadId());
  EXPECT_FALSE(claimEnding());
}

}  // namespace
}  // namespace horalux
