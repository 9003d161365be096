#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "checks/checks.hpp"
#include "text/text_value.hpp"

namespace horalux::fuzzing {

namespace {

std::string describe(const Result<double>& r) {
  if (!r) return std::string(r.error().message());
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", *r);
  return text;
}

bool same(const Result<double>& a, const Result<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return a ? *a == *b : a.error() == b.error();
}

bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

struct Reference {
  double value;  // the double nearest to the number read (infinite: above the range)
  char behind;   // the first byte after the number, blanks passed over ('\0' at the end)
};

// The decimal number at the start of t by the rules, the slow way: blanks dropped, 18
// significant digits, the rest handed to strtod. nullopt for a number in another base.
std::optional<Reference> referenceDecimal(std::string_view t) {
  std::size_t start = 0;
  while (start < t.size() && isLeadingBlank(t[start])) ++start;
  const std::string_view examined = t.substr(start, 255);
  if (!examined.empty() && examined[0] == '&') return std::nullopt;
  std::string s;
  for (const char c : examined) {
    if (!isLeadingBlank(c) && c != '\r') s += c;
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string digits;  // significant digits kept
  long shift = 0;      // power of ten of the last kept digit
  bool point = false;
  bool any = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      any = true;
      if (digits.empty() && s[i] == '0') {
        shift -= point;
      } else if (digits.size() < 18) {
        digits += s[i];
        shift -= point;
      } else {
        shift += !point;
      }
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    bool exponentNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponentNegative = s[i++] == '-';
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 32767L);
    if (exponentNegative) exponent = -exponent;
  }
  const char behind = i < s.size() ? s[i] : '\0';
  if (!any || digits.empty()) return Reference{0.0, behind};
  const std::string text = digits + "e" + std::to_string(shift + exponent);
  const double magnitude = std::strtod(text.c_str(), nullptr);
  return Reference{negative ? -magnitude : magnitude, behind};
}

}  // namespace

std::string checkTextValue(std::string_view bytes) {
  const auto value = textValue(bytes);
  if (value) {
    if (!std::isfinite(*value)) return "a value that is not finite: " + describe(value);
  } else if (value.error().kind != FailureKind::Overflow && value.error().kind != FailureKind::TypeMismatch) {
    return "a failure textValue does not give: " + describe(value);
  }

  // Blanks, TABs and LFs in front are skipped.
  const std::string blanked = " \t\n" + std::string(bytes);
  if (const auto again = textValue(blanked); !same(value, again)) {
    return "leading blanks change the value: " + describe(value) + " against " + describe(again);
  }

  // A decimal number against the slow reading of the same rules. Type letters are the rules'
  // own business; a result in the subnormal range is stored as a single 0 either way.
  if (const auto reference = referenceDecimal(bytes);
      reference && reference->behind != '%' && reference->behind != '&') {
    if (std::isinf(reference->value)) {
      if (value || value.error().kind != FailureKind::Overflow)
        return "a number above the range gave " + describe(value);
    } else if (!value) {
      return "a decimal number failed: " + describe(value);
    } else if (*value != reference->value && !(std::fabs(reference->value) < DBL_MIN && *value == 0)) {
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", reference->value);
      return "the value is " + describe(value) + ", the rules give " + text;
    }
  }

  std::size_t start = 0;
  while (start < bytes.size() && isLeadingBlank(bytes[start])) ++start;

  // Only 255 bytes from the first one not skipped are examined.
  if (bytes.size() >= start + 255) {
    const std::string longer = std::string(bytes) + "9";
    if (const auto again = textValue(longer); !same(value, again)) {
      return "a byte past the examined ones changes the value: " + describe(value) + " against " + describe(again);
    }
  }

  // A minus sign in front of a decimal number written from its first byte negates it.
  const auto rest = bytes.substr(start);
  if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9' && rest.size() < 250 && value) {
    const std::string negated = "-" + std::string(rest);
    if (const auto minus = textValue(negated); minus && *minus != -*value) {
      return "a minus sign does not negate: " + describe(value) + " against " + describe(minus);
    }
  }
  return {};
}

}  // namespace horalux::fuzzing
