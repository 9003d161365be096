// The first-run questions on the screen model.
#include <gtest/gtest.h>

#include "console/model_console.hpp"
#include "settings/settings.hpp"
#include "support/scripted_console.hpp"

namespace horalux {
namespace {

using testing::ScriptedKeyboard;

// The expected text is filled to 80 columns because the comparisons cover whole rows: a character
// left behind a prompt would fail them too.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(AskSettings, PromptsStandOnRowsOneThreeFiveSeven) {
  ModelConsole console(std::make_unique<ScriptedKeyboard>(std::deque<std::string>{"HOURS", "Board", "", "d:\\x"}),
                       std::make_unique<UnseenPresenter>());
  // Old text on the screen must be gone before the first question, or row 1 could not equal the
  // prompt and its answer alone.
  console.showText("left over from before");
  const auto settings = askSettings(console);
  ASSERT_TRUE(settings);
  // Settings holds the board name before the bulletin name, though the bulletin name is asked
  // first. The empty third answer takes the directory offered in its prompt.
  EXPECT_EQ(*settings, (Settings{"Board", "HOURS", "C:\\SF\\WORK", "d:\\x"}));

  const ScreenModel& screen = console.screen();
  EXPECT_EQ(screen.rowText(1), padded("Bulletin Name for Output? ? HOURS"));
  EXPECT_EQ(screen.rowText(2), padded(""));
  EXPECT_EQ(screen.rowText(3), padded("Your BBS Name :> ? Board"));
  // The default taken by Enter is not written after the prompt, so the row ends with the question.
  EXPECT_EQ(screen.rowText(5), padded("BBS Work Dir? (C:\\SF\\WORK Enter=YES) ? "));
  EXPECT_EQ(screen.rowText(7), padded("Display Directory (C:\\SF\\DISPLAY) ? d:\\x"));
  EXPECT_EQ(screen.cursorRow(), 8);
  EXPECT_EQ(screen.cell(1, 1).foreground, 7);
  EXPECT_EQ(screen.cell(1, 1).background, 0);
}

// The board name is asked three times: the answers with the NUL and the 1Ah are refused, the third
// is kept. The explicit length 6 carries the NUL into the string, which would otherwise end at
// "Bo".
TEST(AskSettings, AnAnswerTheFileCannotHoldIsAskedAgain) {
  // A 1Ah would end the file's data and a NUL is dropped by its reader.
  ModelConsole console(std::make_unique<ScriptedKeyboard>(std::deque<std::string>{
                           "HOURS", std::string("Bo\0ard", 6), "\"a, \x1A\"", "\"C:\\SF\\WORK \"", "\" \"", ""}),
                       std::make_unique<UnseenPresenter>());
  const auto settings = askSettings(console);
  ASSERT_TRUE(settings);
  // Quotes are removed but the blanks inside them stay. A quoted blank is therefore an answer of
  // one space and does not select the default, as the empty last answer does.
  EXPECT_EQ(*settings, (Settings{"C:\\SF\\WORK ", "HOURS", " ", "C:\\SF\\DISPLAY"}));
  EXPECT_EQ(console.screen().rowText(5).substr(0, 15), "Redo from start");
  EXPECT_EQ(console.screen().rowText(8).substr(0, 15), "Redo from start");
}

// The input runs out at the second question, so one good answer is not enough for settings.
TEST(AskSettings, EndOfInputIsAFailure) {
  ModelConsole console(std::make_unique<ScriptedKeyboard>(std::deque<std::string>{"HOURS"}),
                       std::make_unique<UnseenPresenter>());
  const auto settings = askSettings(console);
  ASSERT_FALSE(settings);
  EXPECT_EQ(settings.error().failure.message(), "Input past end of file");
}

// Names a run could use or not, by the name alone, and why not.
TEST(UsableNames, BulletinNamesAndDirectories) {
  const std::pair<std::string_view, std::optional<std::string>> bulletins[] = {
      {"HOURS", std::nullopt},
      {"hours", std::nullopt},
      {"ABCDEFGH", std::nullopt},
      {"SUB\\HOURS", std::nullopt},  // a directory below the display directory: found when the run looks
      {"", "the bulletins would be named .BBS and .CLR, with no name before the dot"},
      {"TOOLONGNAX", "a DOS file name has 8 characters at most before its extension"},
      {"HOURS.X", "the name may hold no dot: .BBS and .CLR are added to it"},
      {"SUB.D\\TOOLONGNAX", "a DOS file name has 8 characters at most before its extension"},
      {"HO*RS", "a DOS name cannot hold \"*\""},
      {"C:HOURS", "a DOS name cannot hold \":\""},
      {"HO\tRS", "a DOS name cannot hold the control character 09h"},
  };
  for (const auto& [name, why] : bulletins) EXPECT_EQ(bulletinNameFault(name), why) << name;

  // Declared ahead of the table, which keeps only a view of it. At 123 characters it would pass
  // 129 with the file name added, but its long part is cut to 8 first.
  const std::string longParts = "C:\\" + std::string(120, 'D');
  const std::pair<std::string_view, std::optional<std::string>> directories[] = {
      {"C:\\SF\\WORK", std::nullopt},
      {"c:\\sf\\work\\", std::nullopt},
      {"", std::nullopt},  // the current directory, the root
      {"\\BBS\\..\\SF", std::nullopt},
      {"/srv/bbs", std::nullopt},  // C:\SRV\BBS: a DOS name, if not the one meant
      {"D:\\BBS", "there is no drive but C:"},
      {"1:\\BBS", "there is no drive but C:"},
      {"C:\\SF\\W?RK", "a DOS name cannot hold \"?\""},
      {"C:\\SF\\.WORK", "a part of it is no DOS name (a dot at its start, or two dots)"},
      {"C:\\SF\\A.B.C", "a part of it is no DOS name (a dot at its start, or two dots)"},
      {longParts, std::nullopt},  // parts of more than 8 characters are cut
  };
  for (const auto& [name, why] : directories) EXPECT_EQ(directoryFault(name, "CALLERS.LOG"), why) << name;
  // Parts of exactly 8 characters lose nothing to cutting. The loop stops at 2 + 14 * 9 = 128
  // characters, which fits by itself; the 12 of \CALLERS.LOG make it 140.
  std::string deep = "C:";
  while (deep.size() < 120) deep += "\\DDDDDDDD";
  EXPECT_EQ(directoryFault(deep, "CALLERS.LOG"),
            "with \\CALLERS.LOG after it, its complete DOS name would be longer than 129 characters");
}

}  // namespace
}  // namespace horalux
