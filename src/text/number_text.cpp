#include "text/number_text.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace horalux {
namespace {

// A real as decimal digits d[0..count) (d[0] not '0' unless the value is zero) times ten to the
// power `last` of the last digit.
struct DecimalDigits {
  char digits[17];
  int count = 0;
  int last = 0;
  bool negative = false;

  // Digits before the decimal point (0 or less below 1).
  [[nodiscard]] int beforePoint() const noexcept { return last + count; }
};

// The single converted exactly to double, written with 16 significant digits. A stored Real is
// always finite; should an infinity come here it shows as the largest single, a NaN as zero.
DecimalDigits digitsOf(Real x) noexcept {
  DecimalDigits out;
  if (std::isinf(x)) x = std::copysign(FLT_MAX, x);
  if (x == 0.0F || std::isnan(x)) {
    out.digits[0] = '0';
    out.count = 1;
    return out;
  }
  out.negative = std::signbit(x);
  // "d.ddddddddddddddde±xx", correctly rounded at the 16th digit.
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, std::fabs(static_cast<double>(x)), std::chars_format::scientific, 15).ptr;
  out.digits[0] = text[0];
  for (int i = 1; i < 16; ++i) out.digits[i] = text[i + 1];
  out.count = 16;
  const char* exponent = text + 18;  // after "d.<15 digits>e"
  if (*exponent == '+') ++exponent;
  int power = 0;
  std::from_chars(exponent, end, power);
  out.last = power - 15;
  return out;
}

// Keeps at most `keep` digits, rounding half away from zero on the first digit dropped. With
// `keep` 0 the first digit itself decides between 1 and nothing; `keep` below 0 gives nothing.
void roundTo(DecimalDigits& v, int keep) noexcept {
  if (v.count <= keep) return;
  if (keep < 0) {
    v.digits[0] = '0';
    v.count = 1;
    v.last = 0;
    return;
  }
  const bool up = v.digits[keep] >= '5';
  v.last += v.count - keep;
  v.count = keep;
  if (!up) {
    if (v.count == 0) {
      v.digits[0] = '0';
      v.count = 1;
      v.last = 0;
    }
    return;
  }
  while (v.count > 0 && v.digits[v.count - 1] == '9') {
    --v.count;
    ++v.last;
  }
  if (v.count == 0) {
    v.digits[0] = '1';
    v.count = 1;
  } else {
    ++v.digits[v.count - 1];
  }
}

void dropTrailingZeros(DecimalDigits& v) noexcept {
  while (v.count > 1 && v.digits[v.count - 1] == '0') {
    --v.count;
    ++v.last;
  }
}

// "d.dddE+xx": the first digit, the others after a point, the power of the first digit.
void appendExponential(std::string& out, const DecimalDigits& v) {
  out += v.digits[0];
  if (v.count > 1) {
    out += '.';
    out.append(v.digits + 1, static_cast<std::size_t>(v.count - 1));
  }
  const int power = v.beforePoint() - 1;
  out += 'E';
  out += power < 0 ? '-' : '+';
  const int magnitude = std::abs(power);
  if (magnitude < 10) out += '0';
  char text[8];
  out.append(text, std::to_chars(text, text + sizeof text, magnitude).ptr);
}

}  // namespace

std::string numberText(Real x) {
  // Whole numbers below ten million, the program's usual case, are their own digits.
  if (std::fabs(x) < PlainWholeLimit && std::trunc(x) == x) {
    char text[12];
    text[0] = std::signbit(x) && x != 0.0F ? '-' : ' ';
    const auto whole = static_cast<std::int32_t>(std::fabs(x));
    return std::string(text, std::to_chars(text + 1, text + sizeof text, whole).ptr);
  }

  DecimalDigits v = digitsOf(x);
  roundTo(v, 7);
  dropTrailingZeros(v);
  const int n = v.count;
  const int q = v.beforePoint();

  std::string out;
  out += v.negative ? '-' : ' ';
  if (q > 7 || v.last < -7) {
    appendExponential(out, v);
  } else if (q >= n) {
    out.append(v.digits, static_cast<std::size_t>(n));
    out.append(static_cast<std::size_t>(q - n), '0');
  } else if (q > 0) {
    out.append(v.digits, static_cast<std::size_t>(q));
    out += '.';
    out.append(v.digits + q, static_cast<std::size_t>(n - q));
  } else {
    out += '.';
    out.append(static_cast<std::size_t>(-q), '0');
    out.append(v.digits, static_cast<std::size_t>(n));
  }
  return out;
}

std::string printNumberText(Real x) {
  std::string text = numberText(x);
  text += ' ';
  return text;
}

std::string usingTwoDigits(Real x) {
  DecimalDigits v = digitsOf(x);
  roundTo(v, v.beforePoint());
  dropTrailingZeros(v);
  // The whole number has its digits followed by `last` zeros (`last` is 0 or more now).
  const int wholeDigits = v.digits[0] == '0' ? 1 : v.count + v.last;
  const int positions = wholeDigits + (v.negative ? 1 : 0);

  std::string out;
  if (positions <= 2) {
    out.append(static_cast<std::size_t>(2 - positions), ' ');
  } else {
    out += '%';
  }
  if (v.negative) out += '-';
  if (positions <= 6) {
    out.append(v.digits, static_cast<std::size_t>(v.count));
    if (v.digits[0] != '0') out.append(static_cast<std::size_t>(v.last), '0');
  } else {
    // Too wide even for the widened field: the whole number in the exponential form of
    // numberText, "%1E+06" or "%-1.234568E+07".
    roundTo(v, 7);
    dropTrailingZeros(v);
    appendExponential(out, v);
  }
  return out;
}

}  // namespace horalux
