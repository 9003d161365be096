#pragma once
// Code page 437 against Unicode: the program's texts are CP437 bytes; a terminal and a web page
// speak UTF-8.
#include <optional>
#include <string_view>

namespace horalux {

// The glyph of a CP437 byte in UTF-8: 01h-1Fh and 7Fh are the graphic characters of the PC's
// text mode (☺ … ⌂), 00h shows as a blank.
[[nodiscard]] std::string_view cp437GlyphUtf8(unsigned char byte) noexcept;

// The CP437 byte for a character: ASCII maps to itself, other characters by their glyph.
// Nothing when CP437 has no such character.
[[nodiscard]] std::optional<unsigned char> cp437FromUnicode(char32_t character) noexcept;

}  // namespace horalux
