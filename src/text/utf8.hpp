#pragma once
// A character's UTF-8 form, built at compile time where it can be (the glyph table of cp437.cpp)
// and at run time for what a keyboard gives.
#include <array>
#include <string_view>

namespace horalux {

struct Utf8Glyph {
  std::array<char, 4> bytes{};
  unsigned char size = 0;
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {bytes.data(), size}; }
};

// A code point (below 110000h, no surrogate) in UTF-8.
[[nodiscard]] constexpr Utf8Glyph utf8Of(char32_t c) noexcept {
  Utf8Glyph g;
  if (c < 0x80) {
    g.bytes[0] = static_cast<char>(c);
    g.size = 1;
  } else if (c < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 2;
  } else if (c < 0x10000) {
    g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 3;
  } else {
    g.bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 4;
  }
  return g;
}

}  // namespace horalux
