/*
 * Parses a typed line into one value and repeats the question until a value is accepted. A refused
 * parse and a refused check lead to the same retry.
 */
#include "console/ask_answer.hpp"

namespace horalux {

namespace {

constexpr std::string_view Blanks = " \t";

}  // namespace

std::optional<std::string> answerValue(std::string_view typed) {
  const auto start = typed.find_first_not_of(Blanks);
  // A blank line is an empty value, not a refusal; the check still sees it.
  if (start == std::string_view::npos) return std::string{};
  typed.remove_prefix(start);

  if (typed.front() == '"') {
    typed.remove_prefix(1);
    const auto close = typed.find('"');
    // Without a closing quote the rest is kept whole, commas and trailing blanks included.
    if (close == std::string_view::npos) return std::string(typed);
    if (typed.find_first_not_of(Blanks, close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(typed.substr(0, close));
  }

  if (typed.find(',') != std::string_view::npos) return std::nullopt;
  // Only blanks go from the end; a TAB there stays.
  const auto last = typed.find_last_not_of(' ');
  return std::string(typed.substr(0, last + 1));
}

Result<std::string> askAnswer(TextConsole& console, std::string_view prompt, const AnswerCheck& check) {
  for (;;) {
    console.showText(prompt);
    console.showText("? ");
    auto typed = console.readKeyboardLine();
    if (!typed) return std::unexpected(typed.error());
    console.showLine("");
    // An empty check is tested first, since calling an empty std::function throws.
    if (auto value = answerValue(*typed); value && (!check || check(*value))) return std::move(*value);
    console.showLine("");
    console.showLine("Redo from start");
  }
}

}  // namespace horalux
