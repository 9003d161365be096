#include <cmath>
#include <cstdio>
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

  std::size_t start = 0;
  while (start < bytes.size() && isLeadingBlank(bytes[start])) ++start;

  // Only 255 bytes from the first one not skipped are examined.
  if (bytes.size() >= start + 255) {
    const std::string longer = std::string(bytes) + "9";
    if (const auto again = textValue(longer); !same(value, again)) {
      return "a byte past the examined ones changes the value: " + describe(value) + " against " +
             describe(again);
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
