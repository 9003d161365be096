#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.hpp"

namespace horalux {

// The value of one typed answer, or nothing when it is refused (a comma outside double quotes,
// anything but blanks and TABs after a closing quote).
[[nodiscard]] std::optional<std::string> answerValue(std::string_view typed);

// Shows the prompt and "? ", reads a line, and asks again after "Redo from start" until the
// answer is acceptable. Fails only with "Input past end of file" when the input has ended.
[[nodiscard]] Result<std::string> askAnswer(TextConsole& console, std::string_view prompt);

}  // namespace horalux
