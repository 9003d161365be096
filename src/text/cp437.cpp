/*
 * Converts between code page 437 bytes and Unicode through tables built at compile time. Two glyph
 * tables hold the characters; from them come a table of each byte's UTF-8 form and two tables
 * sorted by character, which serve the way back by binary search. Display text and file names
 * follow different rules: in text the bytes 01h to 1Fh and 7Fh show as graphics and look-alike
 * characters are accepted, while in names everything below 80h stands for itself and look-alikes
 * are refused.
 */
#include "text/cp437.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "text/utf8.hpp"

namespace horalux {

namespace {

// The glyph tables keep sixteen bytes of code page 437 to two rows.
// clang-format off
constexpr std::array<char32_t, 32> LowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

constexpr std::array<char32_t, 128> HighGlyphs = {
    // 80h
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 90h
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // A0h
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // B0h
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // C0h
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // D0h
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // E0h
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // F0h
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

constexpr char32_t glyphOf(unsigned char byte) {
  // 20h to 7Eh are ASCII and give their own value, so only the rest needs a lookup. 7Fh must be
  // tested before the ASCII range, which would otherwise return the DEL control instead of its
  // glyph.
  if (byte < 0x20) return LowGlyphs[byte];
  if (byte == 0x7F) return U'\u2302';
  if (byte < 0x80) return byte;
  return HighGlyphs[byte - 0x80];
}

constexpr std::array<Utf8Glyph, 256> Utf8Glyphs = [] {
  std::array<Utf8Glyph, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = utf8Of(glyphOf(static_cast<unsigned char>(b)));
  return table;
}();

using Reverse = std::pair<char32_t, unsigned char>;

// Glyphs of 01h-1Fh, 7Fh and 80h-FFh, plus a few look-alikes a keyboard may send instead,
// sorted by character for a binary search.
constexpr std::array<Reverse, 32 + 128 + 3> ReverseTable = [] {
  // 00h is left out because its glyph is the plain blank, which belongs to 20h. The entries are 31
  // + 1 + 128 + 3 = 163, exactly the array's size, so another look-alike needs a larger size;
  // without it the write past the end stops the compilation.
  std::array<Reverse, 32 + 128 + 3> table{};
  std::size_t n = 0;
  for (int b = 1; b < 0x20; ++b) table[n++] = {LowGlyphs[b], static_cast<unsigned char>(b)};
  table[n++] = {U'\u2302', 0x7F};
  for (int b = 0x80; b < 0x100; ++b) table[n++] = {HighGlyphs[b - 0x80], static_cast<unsigned char>(b)};
  table[n++] = {U'\u03B2', 0xE1};  // Greek beta for sharp s
  table[n++] = {U'\u03BC', 0xE6};  // Greek mu for micro sign
  table[n++] = {U'\u2126', 0xEA};  // ohm sign for Greek omega
  std::sort(table.begin(), table.end());
  return table;
}();

// The characters of 80h-FFh, sorted, for a name read back: no look-alikes.
constexpr std::array<Reverse, 128> HighReverseTable = [] {
  std::array<Reverse, 128> table{};
  for (int b = 0x80; b < 0x100; ++b) table[b - 0x80] = {HighGlyphs[b - 0x80], static_cast<unsigned char>(b)};
  std::sort(table.begin(), table.end());
  return table;
}();

}  // namespace

std::u16string cp437NameToUtf16(std::string_view name) {
  std::u16string wide;
  wide.reserve(name.size());
  for (const char c : name) {
    // Where char is signed, bytes from 80h up are negative and would pass the ASCII test below
    // instead of reaching the table.
    const auto byte = static_cast<unsigned char>(c);
    // Every character of code page 437 is in the Basic Multilingual Plane: one UTF-16 unit.
    wide += static_cast<char16_t>(byte < 0x80 ? char32_t{byte} : HighGlyphs[byte - 0x80]);
  }
  return wide;
}

std::optional<std::string> cp437NameFromUtf16(std::u16string_view name) {
  std::string bytes;
  bytes.reserve(name.size());
  for (const char16_t unit : name) {
    if (unit < 0x80) {
      bytes += static_cast<char>(unit);
      continue;
    }
    // Pairs compare by character first, and 0 is the lowest byte, so the search stops at this
    // character's pair or, when there is none, at the next greater one or the end, which the test
    // below refuses. 00C7h gives 80h; 263Ah and 03B2h give nothing here, though cp437FromUnicode
    // takes both.
    const auto it = std::lower_bound(HighReverseTable.begin(), HighReverseTable.end(), Reverse{unit, 0});
    if (it == HighReverseTable.end() || it->first != unit) return std::nullopt;
    bytes += static_cast<char>(it->second);
  }
  return bytes;
}

std::string_view cp437GlyphUtf8(unsigned char byte) noexcept { return Utf8Glyphs[byte].view(); }

std::optional<unsigned char> cp437FromUnicode(char32_t character) noexcept {
  // Controls pass through as themselves, so two characters can give one byte: U+0001 and U+263A
  // both become 01h.
  if (character < 0x80) return static_cast<unsigned char>(character);
  const auto it = std::lower_bound(ReverseTable.begin(), ReverseTable.end(), Reverse{character, 0});
  if (it == ReverseTable.end() || it->first != character) return std::nullopt;
  return it->second;
}

}  // namespace horalux
