// The operator's answers: how a typed line becomes a value, and what a refused one shows.
#include <gtest/gtest.h>

#include "console/ask_answer.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

// Covers answerValue, which turns a typed line into a value or refuses it, and askAnswer, the loop
// around it. askAnswer shows the prompt, reads a line, converts it and hands the value to the
// caller's check if there is one. A refusal from either step prints "Redo from start" and asks
// again; running out of input ends the loop with a failure. ScriptedConsole supplies the lines in
// order, and the screen rows show what the operator would see.
TEST(AnswerValue, ReadsTypedLines) {
  struct Case {
    std::string_view typed;
    // Empty optional: the line is refused. An empty string is an accepted answer.
    std::optional<std::string> value;
  };
  // Blanks and tabs before the value go; after an unquoted value blanks go but a tab stays. An
  // unquoted comma refuses the line. A quote at the start protects commas and blanks up to the
  // next quote or the line's end, and nothing but blanks or tabs may follow the closing one. A
  // quote further in is plain text.
  const Case cases[] = {
      {"HOURS", "HOURS"},
      {"", ""},
      {"   ", ""},
      {" \t ", ""},
      {"  My Board  ", "My Board"},
      {"\tC:\\SF\\WORK", "C:\\SF\\WORK"},
      {"tab at end\t", "tab at end\t"},
      {"tab then blanks\t  ", "tab then blanks\t"},
      {"a,b", std::nullopt},
      {"a,", std::nullopt},
      {",", std::nullopt},
      {"\"a,b\"", "a,b"},
      {"  \"  kept  \"  \t", "  kept  "},
      {"\"\"", ""},
      {"\"open to the end, ", "open to the end, "},
      {"\"a\"b", std::nullopt},
      {"\"a\",b", std::nullopt},
      {"mid\"quote", "mid\"quote"},
      {"Case Kept", "Case Kept"},
  };
  for (const auto& c : cases) EXPECT_EQ(answerValue(c.typed), c.value) << '[' << c.typed << ']';
}

TEST(AskAnswer, PromptIsFollowedByQuestionMarkAndBlank) {
  ScriptedConsole scripted;
  scripted.lines = {"HOURS"};
  const auto answer = askAnswer(scripted.console, "Bulletin Name for Output? ");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "HOURS");
  // askAnswer adds "? " itself, so a prompt that already ends that way shows two question marks.
  EXPECT_EQ(trimmedRow(scripted.screen(), 1), "Bulletin Name for Output? ? HOURS");
  EXPECT_EQ(scripted.screen().cursorRow(), 2);
  EXPECT_EQ(scripted.screen().cursorColumn(), 1);
}

TEST(AskAnswer, RefusedAnswerIsAskedAgain) {
  ScriptedConsole scripted;
  scripted.lines = {"a,b", "\"a,b\""};
  const auto answer = askAnswer(scripted.console, "Name");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "a,b");
  const auto& screen = scripted.screen();
  EXPECT_EQ(trimmedRow(screen, 1), "Name? a,b");
  // A blank row separates the typed line from the message. One refused try thus takes three rows,
  // and the next prompt lands on row 4.
  EXPECT_EQ(trimmedRow(screen, 2), "");
  EXPECT_EQ(trimmedRow(screen, 3), "Redo from start");
  EXPECT_EQ(trimmedRow(screen, 4), "Name? \"a,b\"");
  EXPECT_EQ(screen.cursorRow(), 5);
}

TEST(AskAnswer, AValueTheCheckRefusesIsAskedAgain) {
  ScriptedConsole scripted;
  scripted.lines = {"\"kept as typed\"", "refused", "taken"};
  std::vector<std::string> checked;
  // Recording the values shows both what the check was given and how often it ran.
  const auto answer = askAnswer(scripted.console, "Name", [&](std::string_view value) {
    checked.emplace_back(value);
    return value != "kept as typed" && value != "refused";
  });
  EXPECT_EQ(answer, "taken");
  // The check sees the value, not the typed line.
  EXPECT_EQ(checked, (std::vector<std::string>{"kept as typed", "refused", "taken"}));
  EXPECT_EQ(trimmedRow(scripted.screen(), 3), "Redo from start");
  // The second try starts on row 4, so its message is on row 6 and the third prompt on row 7.
  EXPECT_EQ(trimmedRow(scripted.screen(), 6), "Redo from start");
  EXPECT_EQ(trimmedRow(scripted.screen(), 7), "Name? taken");
}

TEST(AskAnswer, BlanksOnlyGiveTheEmptyText) {
  ScriptedConsole scripted;
  scripted.lines = {"    "};
  EXPECT_EQ(askAnswer(scripted.console, "Dir"), std::string());
}

TEST(AskAnswer, EndOfInputIsHandedBack) {
  ScriptedConsole scripted;
  scripted.lines = {"x,y"};  // refused, then nothing more
  const auto answer = askAnswer(scripted.console, "Dir");
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error().kind, FailureKind::InputPastEndOfFile);
}

}  // namespace
}  // namespace horalux::testing
