/*
 * Cuts, joins and centres byte strings. Bad counts or positions come back as a failure, while
 * counts reaching past the end of the text are cut to what is there.
 */
#include "text/text_ops.hpp"

#include "text/number.hpp"

namespace horalux {

Result<std::string_view> leftText(std::string_view t, int n) noexcept {
  if (n < 0) return fail(FailureKind::IllegalFunctionCall);
  return t.substr(0, static_cast<std::size_t>(n));
}

Result<std::string_view> rightText(std::string_view t, int n) noexcept {
  if (n < 0) return fail(FailureKind::IllegalFunctionCall);
  const auto count = static_cast<std::size_t>(n);
  return count >= t.size() ? t : t.substr(t.size() - count);
}

Result<std::string_view> midText(std::string_view t, int start, int n) noexcept {
  if (n < 0 || start < 1) return fail(FailureKind::IllegalFunctionCall);
  const auto from = static_cast<std::size_t>(start - 1);
  // A start behind the text gives an empty result; without this test substr would throw for it,
  // which ends the program in a noexcept function.
  if (from >= t.size()) return std::string_view{};
  return t.substr(from, static_cast<std::size_t>(n));
}

Result<std::string> joinTexts(std::string_view a, std::string_view b) {
  if (a.size() + b.size() > static_cast<std::size_t>(MaxTextLength)) {
    return fail(FailureKind::IllegalFunctionCall);
  }
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined.append(a).append(b);
  return joined;
}

int centringBlanks(int width, std::size_t length) noexcept {
  // Through the number rules: floorValue, then roundHalfEven, which leaves a whole number as it is
  // and fails only far beyond any screen.
  const Wide half = (static_cast<Wide>(width) - static_cast<Wide>(length)) / 2;
  // Floors first, as rounding alone would take 1.5 up to 2: width 80 and length 77 give 1. A text
  // wider than the screen gives 0.
  const auto blanks = roundHalfEven(floorValue(half));
  return blanks && *blanks > 0 ? *blanks : 0;
}

}  // namespace horalux
