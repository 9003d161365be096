// The progress line as the scan drives it: the terminal sees every number its presenter would
// show, and the screen ends as if each had been written.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

// Numbers not written leave the screen as writing every one of them would: rising runs, falls that
// leave cells of longer numbers behind, fractions, negatives, numbers too large for plain digits.
// The progress line hears each number as the scan reports it: only when it changed.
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

// A presenter that shows every update at once gets every number as it is told, whole.
class EveryUpdate final : public Presenter {
 public:
  explicit EveryUpdate(std::vector<std::string>& rows) : rows_(rows) {}
  void updated(const ScreenModel& screen) override { rows_.push_back(trimmedRow(screen, 11)); }
  [[nodiscard]] bool updateShownNow() const override { return true; }
  void present(const ScreenModel&) override {}
  void mayWait(const ScreenModel&) override {}
  void beep() override {}
  void giveBack(const ScreenModel&, bool) override {}

 private:
  std::vector<std::string>& rows_;
};

TEST(CallerLineProgress, ShowsEachNumberAsItIsToldWhenThePresenterWould) {
  std::vector<std::string> rows;
  ModelConsole console(std::make_unique<ScriptedKeyboard>(), std::make_unique<EveryUpdate>(rows));
  CallerLineProgress progress(console);
  for (const Real caller : {1.0F, 1000.0F, 7.0F, -2.5F}) progress.callerNumber(caller);
  progress.scanEnded();
  EXPECT_EQ(rows, (std::vector<std::string>{"Caller :  1", "Caller :  1000", "Caller :  7 00", "Caller : -2.5"}));
}

}  // namespace
}  // namespace horalux::testing
