#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

namespace text_value_rules {
// Blanks before a number, and blanks passed over inside a decimal number.
constexpr bool isLeadingBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isInnerBlank(char c) noexcept { return isLeadingBlank(c) || c == '\r'; }
}  // namespace text_value_rules

// The full rules of textValue, for a text that is not plain digits.
[[nodiscard]] Result<double> valueByTheRules(std::string_view t) noexcept;

// Digits alone, ended by the end of the text or by a byte that can carry on no number: the caller
// numbers and hours of a log, read a million times in a large one. Gives the value, or -1 when the
// full rules must decide. Inline, so that the scan's loop reads them without a call.
inline double plainWholeValue(std::string_view t) noexcept {
  constexpr std::size_t MaxPlainDigits = 9;  // exact in a double, and within every type letter's range
  const std::size_t examined = std::min(t.size(), MaxPlainDigits + 1);
  std::size_t i = 0;
  std::uint32_t value = 0;
  for (; i < examined; ++i) {
    const std::uint32_t digit = static_cast<unsigned char>(t[i]) - std::uint32_t{'0'};
    if (digit > 9) break;
    value = value * 10U + digit;
  }
  if (i == 0 || i > MaxPlainDigits) return -1;
  if (i < t.size()) {
    // What may carry on a number: a point, an exponent, a type letter, a blank inside it.
    if (text_value_rules::isInnerBlank(t[i])) return -1;
    switch (t[i]) {
      case '.':
      case 'E':
      case 'e':
      case 'D':
      case 'd':
      case '!':
      case '#':
      case '%':
      case '&': return -1;
      default: break;
    }
  }
  return static_cast<double>(value);
}

// Whether the number rule of textValue reads no digit in t (blanks, a sign, a point or other text
// where the digits belong, or nothing at all), so that a value it gives is 0 for want of digits.
[[nodiscard]] bool readsNoDigit(std::string_view t) noexcept;

// The number written at the start of t, as a double: blanks, TABs and LFs skipped in front,
// &H / &O whole numbers, blanks inside a decimal number, D / E exponents, 18 significant digits,
// the type letters ! # % &. Fails with "Type mismatch" or "Overflow".
[[nodiscard]] inline Result<double> textValue(std::string_view t) noexcept {
  if (const double plain = plainWholeValue(t); plain >= 0) return plain;
  return valueByTheRules(t);
}

}  // namespace horalux
