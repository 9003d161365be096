#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.hpp"

namespace horalux {

// The value of one typed answer, or nothing when it is refused (a comma outside double quotes,
// anything but blanks and TABs after a closing quote).
[[nodiscard]] std::optional<std::string> answerValue(std::string_view typed);

// Whether a value may be kept, by a rule of whoever asks (the settings take only values their
// file can hold); an empty check takes every value.
using AnswerCheck = std::function<bool(std::string_view value)>;

// Shows the prompt and "? ", reads a line, and asks again after "Redo from start" until the
// answer is acceptable: answerValue gives a value and the check takes it. Fails only with "Input
// past end of file" when the input has ended.
[[nodiscard]] Result<std::string> askAnswer(TextConsole& console, std::string_view prompt,
                                            const AnswerCheck& check = {});

}  // namespace horalux
