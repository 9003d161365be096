#pragma once
// Cutting and joining texts. A text is a byte string of at most MaxTextLength bytes, positions
// counted from 1.
#include <cstddef>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

inline constexpr int MaxTextLength = 32767;

// The results are views into t: nothing is copied.
[[nodiscard]] Result<std::string_view> leftText(std::string_view t, int n) noexcept;
[[nodiscard]] Result<std::string_view> rightText(std::string_view t, int n) noexcept;
[[nodiscard]] Result<std::string_view> midText(std::string_view t, int start, int n) noexcept;

// The blanks in front of a text of length characters centred on width columns: the greatest whole
// number not above (width - length) / 2, the quotient taken exactly, and none below 1. An odd
// remainder loses its half column.
[[nodiscard]] int centringBlanks(int width, std::size_t length) noexcept;

// a followed by b; "Illegal function call" when longer than MaxTextLength.
[[nodiscard]] Result<std::string> joinTexts(std::string_view a, std::string_view b);

}  // namespace horalux
