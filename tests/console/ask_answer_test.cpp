// The operator's answers: how a typed line becomes a value, and what a refused one shows.
#include <gtest/gtest.h>

#include "console/ask_answer.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

TEST(AnswerValue, ReadsTypedLines) {
  struct Case {
    std::string_view typed;
    std::optional<std::string> value;
  };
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
  for (const auto& c : cases) {
    const auto value = answerValue(c.typed);
    EXPECT_EQ(value ? std::optional(*value) : std::nullopt, c.value) << '[' << c.typed << ']';
  }
  EXPECT_EQ(answerValue("a,b").error(), "a comma needs the answer in double quotes");
  EXPECT_EQ(answerValue("\"a\"b").error(), "only blanks and TABs may follow the closing double quote");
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
  const auto answer = askAnswer(scripted.console, "Name", [&](std::string_view value) -> std::optional<Refusal> {
    checked.emplace_back(value);
    if (value == "kept as typed" || value == "refused") return Refusal{"no"};
    return std::nullopt;
  });
  EXPECT_EQ(answer, "taken");
  // The check sees the value, not the typed line.
  EXPECT_EQ(checked, (std::vector<std::string>{"kept as typed", "refused", "taken"}));
  EXPECT_EQ(trimmedRow(scripted.screen(), 3), "Redo from start");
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
  EXPECT_EQ(answer.error().failure.kind, FailureKind::InputPastEndOfFile);
  EXPECT_FALSE(answer.error().notTaken);
}

// At a terminal a refusal that is to be shown stands below the question in place of "Redo from
// start", and the question comes again.
TEST(AskAnswer, AShownRefusalStandsBelowTheQuestion) {
  ScriptedConsole scripted;
  scripted.lines = {"HOURS.X", "HOURS"};
  const auto answer = askAnswer(scripted.console, "Name", [](std::string_view value) -> std::optional<Refusal> {
    if (value == "HOURS.X") return Refusal{"the name may hold no dot", true};
    return std::nullopt;
  });
  EXPECT_EQ(answer, "HOURS");
  EXPECT_EQ(trimmedRow(scripted.screen(), 1), "Name? HOURS.X");
  EXPECT_EQ(trimmedRow(scripted.screen(), 2), "");
  EXPECT_EQ(trimmedRow(scripted.screen(), 3), "the name may hold no dot");
  EXPECT_EQ(trimmedRow(scripted.screen(), 4), "Name? HOURS");
}

// Piped answers cannot be typed again: a refused one ends the input there, after "Redo from
// start", and the failure names it; the lines after it stay unread.
TEST(AskAnswer, ARefusedPipedAnswerEndsTheInput) {
  auto keyboard = std::make_unique<ScriptedKeyboard>(std::deque<std::string>{"x,y", "\"x,y\""}, true);
  ScriptedKeyboard& lines = *keyboard;
  ModelConsole console(std::move(keyboard), std::make_unique<UnseenPresenter>());
  const auto answer = askAnswer(console, "Dir");
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().failure, RunFailure{FailureKind::InputPastEndOfFile});
  ASSERT_TRUE(answer.error().notTaken);
  EXPECT_EQ(answer.error().notTaken->number, 1U);
  EXPECT_EQ(answer.error().notTaken->given, "x,y");
  EXPECT_EQ(answer.error().notTaken->why, "a comma needs the answer in double quotes");
  EXPECT_EQ(lines.lines().size(), 1U);
  EXPECT_EQ(trimmedRow(console.screen(), 1), "Dir? x,y");
  EXPECT_EQ(trimmedRow(console.screen(), 3), "Redo from start");
  EXPECT_EQ(trimmedRow(console.screen(), 4), "");
  EXPECT_EQ(console.screen().cursorRow(), 4);
}

// With a value a blank answer keeps, Enter or blanks give it and two double quotes the empty text;
// the check sees the value kept.
TEST(AskAnswer, ABlankAnswerKeepsTheGivenValue) {
  ScriptedConsole scripted;
  scripted.lines = {"", " \t ", "\"\"", "\" \""};
  std::vector<std::string> checked;
  auto check = [&](std::string_view value) -> std::optional<Refusal> {
    checked.emplace_back(value);
    return std::nullopt;
  };
  for (const char* expected : {"kept", "kept", "", " "}) {
    EXPECT_EQ(askAnswer(scripted.console, "Q", check, "kept"), expected);
  }
  EXPECT_EQ(checked, (std::vector<std::string>{"kept", "kept", "", " "}));
}

}  // namespace
}  // namespace horalux::testing
