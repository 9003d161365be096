#pragma once
// Cutting and joining texts. A text is a byte string of at most MaxTextLength bytes, positions
// counted from 1.
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

inline constexpr int MaxTextLength = 32767;

// The results are views into t: nothing is copied.
[[nodiscard]] Result<std::string_view> leftText(std::string_view t, int n) noexcept;
[[nodiscard]] Result<std::string_view> rightText(std::string_view t, int n) noexcept;
[[nodiscard]] Result<std::string_view> midText(std::string_view t, int start, int n) noexcept;

// a followed by b; "Illegal function call" when longer than MaxTextLength.
[[nodiscard]] Result<std::string> joinTexts(std::string_view a, std::string_view b);

}  // namespace horalux
