#pragma once
// Numbers in hexadecimal, as the program's messages show them: upper-case digits.
#include <cstddef>
#include <cstdint>
#include <string>

namespace horalux {

// value in upper-case hexadecimal, with zeros in front to at least `digits` digits.
[[nodiscard]] inline std::string hexText(std::uint32_t value, std::size_t digits) {
  std::string text;
  for (std::uint32_t rest = value; rest != 0 || text.size() < digits; rest >>= 4) {
    text.insert(text.begin(), "0123456789ABCDEF"[rest & 0xF]);
  }
  return text;
}

}  // namespace horalux
