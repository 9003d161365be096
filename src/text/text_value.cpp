#include "text/text_value.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "text/ascii.hpp"

namespace horalux {
namespace {

constexpr std::size_t MaxExamined = 255;
constexpr int MaxSignificantDigits = 18;
constexpr int MaxExponentDigitsValue = 32767;

using text_value_rules::isInnerBlank;
using text_value_rules::isLeadingBlank;

constexpr bool fitsWhole16(double v) noexcept { return v >= -32768.0 && v <= 32767.0; }
constexpr bool fitsWhole32(double v) noexcept { return v >= -2147483648.0 && v <= 2147483647.0; }

// The value of c as a digit of base 8 or 16, or -1.
constexpr int baseDigit(char c, int base) noexcept {
  int d = -1;
  if (isDigit(c)) d = c - '0';
  else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// Where the digits of "&H...", "&O..." or "&..." begin, and their base, s[0] being the "&".
struct BaseDigits {
  std::size_t start;
  int base;
};

BaseDigits baseDigits(std::string_view s) noexcept {
  if (s.size() > 1 && (s[1] == 'H' || s[1] == 'h')) return {2, 16};
  if (s.size() > 1 && (s[1] == 'O' || s[1] == 'o')) return {2, 8};
  return {1, 8};
}

// "&H..." hexadecimal, "&O..." or "&..." octal, s[0] being the "&". Blanks end the number.
// Digits beyond 32 bits shift the older ones out: the low 32 bits of the number are kept.
Result<double> baseValue(std::string_view s) noexcept {
  auto [i, base] = baseDigits(s);
  std::uint32_t bits = 0;
  for (int d = 0; i < s.size() && (d = baseDigit(s[i], base)) >= 0; ++i) {
    bits = bits * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
  }
  // Below 65536 the pattern is a 16-bit whole number, otherwise a 32-bit one.
  const double value = bits < 65536U ? static_cast<double>(static_cast<std::int16_t>(bits))
                                     : static_cast<double>(static_cast<std::int32_t>(bits));
  // A type letter directly behind follows the rule for digits alone: "%" needs 16 bits.
  if (i < s.size() && s[i] == '%' && !fitsWhole16(value)) return fail(FailureKind::TypeMismatch);
  return value;
}

// A decimal number; blanks, TABs, LFs and CRs are passed over wherever they stand.
Result<double> decimalValue(std::string_view s) noexcept {
  std::size_t i = 0;
  auto next = [&]() noexcept -> char {
    while (i < s.size() && isInnerBlank(s[i])) ++i;
    return i < s.size() ? s[i] : '\0';
  };

  char c = next();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++i;
    c = next();
  }

  // The first 18 significant digits form the mantissa; any further digit before the point only
  // moves the point (`shift` is the power of ten of the mantissa's last digit).
  std::uint64_t mantissa = 0;
  int kept = 0;
  int shift = 0;
  bool anyDigit = false;
  bool point = false;
  for (;; ++i, c = next()) {
    if (isDigit(c)) {
      anyDigit = true;
      const int d = c - '0';
      if (kept == 0 && d == 0) {
        if (point) --shift;
      } else if (kept < MaxSignificantDigits) {
        mantissa = mantissa * 10U + static_cast<std::uint64_t>(d);
        ++kept;
        if (point) --shift;
      } else if (!point) {
        ++shift;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }

  bool exponentGiven = false;
  int exponent = 0;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    exponentGiven = true;
    ++i;
    c = next();
    bool exponentNegative = false;
    if (c == '+' || c == '-') {
      exponentNegative = c == '-';
      ++i;
      c = next();
    }
    for (; isDigit(c); ++i, c = next()) {
      exponent = exponent * 10 + (c - '0');
      if (exponent > MaxExponentDigitsValue) exponent = MaxExponentDigitsValue;
    }
    if (exponentNegative) exponent = -exponent;
  }

  if (!anyDigit) return 0.0;

  double magnitude = 0.0;
  const int power = shift + exponent;
  if (mantissa == 0 || power == 0) {
    magnitude = static_cast<double>(mantissa);  // below 10^18: one correct rounding
  } else {
    // Canonical "<digits>e<power>" for a correctly rounding, locale-free conversion.
    char text[40];
    char* digitsEnd = std::to_chars(text, text + 24, mantissa).ptr;  // 18 digits at most
    *digitsEnd = 'e';
    const char* end = std::to_chars(digitsEnd + 1, text + sizeof text, power).ptr;
    if (std::from_chars(text, end, magnitude).ec == std::errc::result_out_of_range) {
      // Out of range either way: a value whose nearest double is infinite overflows, one whose
      // nearest double is zero is zero.
      if (power + kept - 1 > 0) return fail(FailureKind::Overflow);
      magnitude = 0.0;
    }
  }
  const double value = negative && magnitude != 0.0 ? -magnitude : magnitude;

  // One type letter behind the number: "!" and "#" always fit; "%" and "&" only digits alone of
  // 16 and 32 bits.
  c = next();
  const bool digitsAlone = !point && !exponentGiven;
  if (c == '%' && !(digitsAlone && fitsWhole16(value))) return fail(FailureKind::TypeMismatch);
  if (c == '&' && !(digitsAlone && fitsWhole32(value))) return fail(FailureKind::TypeMismatch);
  return value;
}

}  // namespace

bool readsNoDigit(std::string_view t) noexcept {
  std::size_t start = 0;
  while (start < t.size() && isLeadingBlank(t[start])) ++start;
  const std::string_view s = t.substr(start, MaxExamined);
  if (!s.empty() && s[0] == '&') {
    const auto [i, base] = baseDigits(s);
    return i >= s.size() || baseDigit(s[i], base) < 0;
  }
  // As decimalValue reads: blanks anywhere, a sign, then digits with at most one point among them.
  std::size_t i = 0;
  const auto next = [&]() noexcept -> char {
    while (i < s.size() && isInnerBlank(s[i])) ++i;
    return i < s.size() ? s[i] : '\0';
  };
  char c = next();
  if (c == '+' || c == '-') {
    ++i;
    c = next();
  }
  if (c == '.') {
    ++i;
    c = next();
  }
  return !isDigit(c);
}

Result<double> valueByTheRules(std::string_view t) noexcept {
  std::size_t start = 0;
  while (start < t.size() && isLeadingBlank(t[start])) ++start;
  const std::string_view examined = t.substr(start, MaxExamined);
  if (!examined.empty() && examined[0] == '&') return baseValue(examined);
  return decimalValue(examined);
}

}  // namespace horalux
