#include "console/ask_answer.hpp"

#include <utility>

namespace horalux {

namespace {

constexpr std::string_view Blanks = " \t";

}  // namespace

std::expected<std::string, std::string_view> answerValue(std::string_view typed) {
  const auto start = typed.find_first_not_of(Blanks);
  if (start == std::string_view::npos) return std::string{};
  typed.remove_prefix(start);

  if (typed.front() == '"') {
    typed.remove_prefix(1);
    const auto close = typed.find('"');
    if (close == std::string_view::npos) return std::string(typed);
    if (typed.find_first_not_of(Blanks, close + 1) != std::string_view::npos) {
      return std::unexpected("only blanks and TABs may follow the closing double quote");
    }
    return std::string(typed.substr(0, close));
  }

  if (typed.find(',') != std::string_view::npos) {
    return std::unexpected("a comma needs the answer in double quotes");
  }
  // Only blanks go from the end; a TAB there stays.
  const auto last = typed.find_last_not_of(' ');
  return std::string(typed.substr(0, last + 1));
}

AnswerResult<std::string> askAnswer(TextConsole& console, std::string_view prompt, const AnswerCheck& check,
                                    std::optional<std::string_view> blankKeeps) {
  for (;;) {
    console.showText(prompt);
    console.showText("? ");
    auto line = console.readKeyboardLine();
    if (!line) return std::unexpected(AnswerEnd{line.error(), std::nullopt});
    console.showLine("");
    auto endsHere = [&](std::string why) {
      return std::unexpected(AnswerEnd{RunFailure{FailureKind::InputPastEndOfFile},
                                       AnswerNotTaken{line->number, std::move(line->given), std::move(why), {}}});
    };
    if (!line->untaken.empty()) return endsHere(std::move(line->untaken));

    auto value = answerValue(line->text);
    std::optional<Refusal> refusal;
    if (!value) {
      refusal = Refusal{std::string(value.error())};
    } else {
      if (blankKeeps && line->text.find_first_not_of(Blanks) == std::string::npos) *value = *blankKeeps;
      if (check) refusal = check(*value);
    }
    if (!refusal) return std::move(*value);

    console.showLine("");
    if (line->piped) {
      console.showLine("Redo from start");
      return endsHere(std::move(refusal->why));
    }
    console.showLine(refusal->shownAtTerminal ? refusal->why : "Redo from start");
  }
}

}  // namespace horalux
