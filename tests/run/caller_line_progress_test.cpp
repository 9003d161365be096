// The progress line as the scan drives it: numbers held back land as if each had been shown.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

// Numbers held back leave the screen as showing every one of them would: rising runs, falls that
// leave cells of longer numbers behind, fractions, negatives, numbers too large for plain digits.
// The progress line hears each number as the scan tells it: only when it changed.
TEST(CallerLineProgress, EndsAsIfEveryNumberHadBeenShown) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    ScriptedConsole lazy;
    ScriptedConsole plain;
    showTitle(lazy.console);
    showTitle(plain.console);
    CallerLineProgress progress(lazy.console);
    Real caller = static_cast<Real>(random() % 20);
    progress.callerNumber(caller);
    showCallerLine(plain.console, caller);
    for (int step = 0; step < 2000; ++step) {
      const Real told = caller;
      const auto roll = random() % 1000;
      if (roll < 900) {
        caller += static_cast<Real>(random() % 2);  // the same number for several lines, then the next
      } else if (roll < 960) {
        caller = static_cast<Real>(random() % 100000);
      } else if (roll < 975) {
        caller = -caller;
      } else if (roll < 990) {
        caller += 0.25F;
      } else {
        caller = 1.6e7F + static_cast<Real>(random() % 100);
      }
      if (std::bit_cast<std::uint32_t>(caller) == std::bit_cast<std::uint32_t>(told)) continue;
      progress.callerNumber(caller);
      showCallerLine(plain.console, caller);
    }
    progress.scanEnded();
    ASSERT_EQ(lazy.screen().cells(), plain.screen().cells()) << "round " << round;
    ASSERT_EQ(lazy.screen().cursorRow(), plain.screen().cursorRow());
    ASSERT_EQ(lazy.screen().cursorColumn(), plain.screen().cursorColumn());
  }
}

TEST(CallerLineProgress, ARisingRunIsShownAsItGoes) {
  ScriptedConsole scripted;
  CallerLineProgress progress(scripted.console);
  for (int caller = 1; caller <= 1000; ++caller) progress.callerNumber(static_cast<Real>(caller));
  const int shown = std::stoi(trimmedRow(scripted.screen(), 11).substr(9));
  EXPECT_GT(shown, 1000 - CallerLineProgress::ShowEvery);
  progress.scanEnded();
  EXPECT_EQ(trimmedRow(scripted.screen(), 11), "Caller :  1000");
  EXPECT_EQ(scripted.screen().cursorRow(), 12);
}

}  // namespace
}  // namespace horalux::testing
