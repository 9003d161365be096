// The first-run questions on the screen model.
#include <gtest/gtest.h>

#include "console/model_console.hpp"
#include "settings/settings.hpp"
#include "support/scripted_console.hpp"

namespace horalux {
namespace {

using testing::ScriptedKeyboard;

std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(AskSettings, PromptsStandOnRowsOneThreeFiveSeven) {
  ModelConsole console(std::make_unique<ScriptedKeyboard>(std::deque<std::string>{"HOURS", "Board", "", "d:\\x"}),
                       std::make_unique<UnseenPresenter>());
  console.showText("left over from before");
  const auto settings = askSettings(console);
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings, (Settings{"Board", "HOURS", "C:\\SF\\WORK", "d:\\x"}));

  const ScreenModel& screen = console.screen();
  EXPECT_EQ(screen.rowText(1), padded("Bulletin Name for Output? ? HOURS"));
  EXPECT_EQ(screen.rowText(2), padded(""));
  EXPECT_EQ(screen.rowText(3), padded("Your BBS Name :> ? Board"));
  EXPECT_EQ(screen.rowText(5), padded("BBS Work Dir? (C:\\SF\\WORK Enter=YES) ? "));
  EXPECT_EQ(screen.rowText(7), padded("Display Directory (C:\\SF\\DISPLAY) ? d:\\x"));
  EXPECT_EQ(screen.cursorRow(), 8);
  EXPECT_EQ(screen.cell(1, 1).foreground, 7);
  EXPECT_EQ(screen.cell(1, 1).background, 0);
}

TEST(AskSettings, AnAnswerTheFileCannotHoldIsAskedAgain) {
  // A 1Ah would end the file's data and a NUL is dropped by its reader.
  ModelConsole console(std::make_unique<ScriptedKeyboard>(std::deque<std::string>{
                           "HOURS", std::string("Bo\0ard", 6), "\"a, \x1A\"", "\"C:\\SF\\WORK \"", "\" \"", ""}),
                       std::make_unique<UnseenPresenter>());
  const auto settings = askSettings(console);
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings, (Settings{"C:\\SF\\WORK ", "HOURS", " ", "C:\\SF\\DISPLAY"}));
  EXPECT_EQ(console.screen().rowText(5).substr(0, 15), "Redo from start");
  EXPECT_EQ(console.screen().rowText(8).substr(0, 15), "Redo from start");
}

TEST(AskSettings, EndOfInputIsAFailure) {
  ModelConsole console(std::make_unique<ScriptedKeyboard>(std::deque<std::string>{"HOURS"}),
                       std::make_unique<UnseenPresenter>());
  const auto settings = askSettings(console);
  ASSERT_FALSE(settings);
  EXPECT_EQ(settings.error().failure.message(), "Input past end of file");
}

}  // namespace
}  // namespace horalux
