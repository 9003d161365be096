// CP437 against Unicode, both ways, and UTF-8 input taken into CP437.
#include <gtest/gtest.h>

#include <set>

#include "console/cp437.hpp"
#include "console/utf8_decoder.hpp"

namespace horalux {
namespace {

TEST(Cp437, GlyphsOfKnownBytes) {
  struct Case {
    unsigned char byte;
    std::string_view utf8;
  };
  const Case cases[] = {
      {0x00, " "}, {0x01, "☺"}, {0x07, "•"}, {0x0D, "♪"}, {0x1A, "→"}, {0x1F, "▼"}, {' ', " "},       {'A', "A"},
      {'~', "~"},  {0x7F, "⌂"}, {0x80, "Ç"}, {0x9E, "₧"}, {0xB0, "░"}, {0xBA, "║"}, {0xC9, "╔"},      {0xCD, "═"},
      {0xDB, "█"}, {0xE1, "ß"}, {0xE6, "µ"}, {0xF9, "∙"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437GlyphUtf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437, EveryByteButZeroComesBackFromItsGlyph) {
  std::set<char32_t> glyphs;
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    glyphs.insert(cp437Glyph(byte));
    EXPECT_EQ(cp437FromUnicode(cp437Glyph(byte)), byte) << b;
    EXPECT_EQ(utf8ToCp437(cp437GlyphUtf8(byte)), std::string(1, static_cast<char>(byte))) << b;
  }
  EXPECT_EQ(glyphs.size(), 255u);  // no two bytes share a glyph
}

TEST(Cp437, CharactersItLacks) {
  EXPECT_EQ(cp437FromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'\u4E2D'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'\U0001F600'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'β'), 0xE1);  // the usual stand-in for sharp s
}

TEST(Utf8ToCp437, PipedText) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  const Case cases[] = {
      {"plain ASCII\t!", "plain ASCII\t!"},
      {"Caf\xC3\xA9", "Caf\x82"},
      {"\xE2\x95\x94\xE2\x95\x90", "\xC9\xCD"},
      {"price \xE2\x82\xAC 5", "price ? 5"},     // euro sign: not in CP437
      {"\xF0\x9F\x98\x80", "?"},                 // a four-byte character CP437 lacks
      {"\x82t\xE9", "\x82t\xE9"},                // CP437 bytes, not UTF-8: unchanged
      {"\xE2\x95", "\xE2\x95"},                  // cut short at the end
      {"\xE2\x95x", "\xE2\x95x"},                // cut short before an ASCII byte
      {"\xC0\xAF", "\xC0\xAF"},                  // overlong form
      {"\xE0\x80\xAF", "\xE0\x80\xAF"},          // overlong three-byte form
      {"\xED\xA0\x80", "\xED\xA0\x80"},          // a surrogate
      {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // above 10FFFF
      {"\xC3\xC3\xA9", "\xC3\x82"},              // a lead byte interrupted by a new sequence
      {std::string_view("\0a", 2), std::string_view("\0a", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCp437(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace horalux
