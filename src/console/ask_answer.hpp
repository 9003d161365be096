#pragma once
#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.hpp"

namespace horalux {

// The value of one typed answer, or why it is refused (a comma outside double quotes, anything
// but blanks and TABs after a closing quote).
[[nodiscard]] std::expected<std::string, std::string_view> answerValue(std::string_view typed);

// Why a value is refused, by a rule of whoever asks.
struct Refusal {
  std::string why;
  // At a terminal the screen shows why in place of "Redo from start".
  bool shownAtTerminal = false;
};

// Whether a value may be kept (the settings take only values their file can hold); an empty check
// takes every value.
using AnswerCheck = std::function<std::optional<Refusal>(std::string_view value)>;

// A piped answer at which the input ended: a terminal would not have taken it, or its question
// refused it. Nobody can type it again, so the questions end there.
struct AnswerNotTaken {
  std::size_t number = 0;       // the line's number in the input, from 1
  std::string given{};          // the line as it came
  std::string why{};            // why it was not taken
  std::string_view question{};  // what it answers ("the board's name"), for whoever asks to fill in
};

// Why askAnswer gives no answer: "Input past end of file", and the answer it ended at, if any.
struct AnswerEnd {
  RunFailure failure;
  std::optional<AnswerNotTaken> notTaken;
};

template <class T>
using AnswerResult = std::expected<T, AnswerEnd>;

// Shows the prompt and "? ", reads a line, and takes the answer when answerValue gives a value
// and the check takes it. A refused answer typed at a terminal is asked again after "Redo from
// start" (or the refusal's reason, where it is to be shown). A piped one ends the input there:
// the screen shows "Redo from start", and the failure names the answer. So does a piped line that
// a terminal would not have taken. When blankKeeps is given, a blank line (nothing, or blanks and
// TABs alone) gives it rather than the empty text, which two double quotes still give; the check
// sees the value either way.
[[nodiscard]] AnswerResult<std::string> askAnswer(TextConsole& console, std::string_view prompt,
                                                  const AnswerCheck& check = {},
                                                  std::optional<std::string_view> blankKeeps = std::nullopt);

}  // namespace horalux
