// The progress line as the scan drives it: every number lands on the screen as it is told.
#include <gtest/gtest.h>

#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

// Each number told is on the screen at once, falls leaving the cells of a longer number behind as
// showCallerLine leaves them; the end of the scan leaves the last and the cursor below it.
TEST(CallerLineProgress, ShowsEachNumberAsItIsTold) {
  ScriptedConsole scripted;
  showTitle(scripted.console);
  CallerLineProgress progress(scripted.console);
  const std::pair<Real, const char*> steps[] = {
      {1, "Caller :  1"},       {1000, "Caller :  1000"},      {7, "Caller :  7 00"},
      {-2.5F, "Caller : -2.5"}, {1.6e7F, "Caller :  1.6E+07"}, {12, "Caller :  12 E+07"},
  };
  for (const auto& [caller, row] : steps) {
    progress.callerNumber(caller);
    EXPECT_EQ(trimmedRow(scripted.screen(), 11), row) << caller;
  }
  progress.aboutToRead();
  progress.scanEnded();
  EXPECT_EQ(trimmedRow(scripted.screen(), 11), "Caller :  12 E+07");
  EXPECT_EQ(scripted.screen().cursorRow(), 12);
}

}  // namespace
}  // namespace horalux::testing
