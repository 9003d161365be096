#include "text/text_ops.hpp"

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

}  // namespace horalux
