#pragma once
// Code page 437 against Unicode: the program's texts are CP437 bytes; a terminal and a web page
// speak UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace horalux {

// The glyph of a CP437 byte in UTF-8: 01h-1Fh and 7Fh are the graphic characters of the PC's
// text mode (☺ … ⌂), 00h shows as a blank.
[[nodiscard]] std::string_view cp437GlyphUtf8(unsigned char byte) noexcept;

// The CP437 byte for a character: ASCII maps to itself, other characters by their glyph.
// Nothing when CP437 has no such character.
[[nodiscard]] std::optional<unsigned char> cp437FromUnicode(char32_t character) noexcept;

// Host file names (Windows' are UTF-16): a name's CP437 bytes as UTF-16, ASCII (00h-7Fh) as
// itself and 80h-FFh as their characters, never through the host's ANSI code page.
[[nodiscard]] std::u16string cp437NameToUtf16(std::string_view name);
// The inverse, for a name a directory lists: nothing when it holds a character that CP437 lacks
// (or half a surrogate pair), since no DOS name can name it. Only the characters that the bytes
// stand for are taken, no look-alike, so that each byte name has one host spelling.
[[nodiscard]] std::optional<std::string> cp437NameFromUtf16(std::u16string_view name);

}  // namespace horalux
