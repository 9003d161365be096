// CP437 against Unicode, both ways.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "text/cp437.hpp"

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

TEST(Cp437, NoTwoBytesShareAGlyph) {
  std::set<std::string_view> glyphs;
  // The loop starts at 1 because byte 0x00 shows as a blank, just as 0x20 does. The set holds
  // views, so the glyph texts must outlive the calls that return them.
  for (int b = 1; b < 256; ++b) glyphs.insert(cp437GlyphUtf8(static_cast<unsigned char>(b)));
  EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp437, CharactersItLacks) {
  EXPECT_EQ(cp437FromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'\u4E2D'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'\U0001F600'), std::nullopt);
  // The way back is not an exact inverse: β gives 0xE1, but the glyph of 0xE1 is ß.
  EXPECT_EQ(cp437FromUnicode(U'β'), 0xE1);  // the usual stand-in for sharp s
}

// Host names: every byte to one UTF-16 unit and back, ASCII (7Fh too) as itself.
TEST(Cp437Name, EveryByteToUtf16AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string wide = cp437NameToUtf16(all);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide[0x41], u'A');
  EXPECT_EQ(wide[0x7F], u'\x7F');
  EXPECT_EQ(wide[0x84], u'ä');
  EXPECT_EQ(wide[0xE1], u'ß');
  EXPECT_EQ(wide[0xFD], u'²');
  EXPECT_EQ(wide[0xFF], u'\u00A0');
  EXPECT_EQ(cp437NameFromUtf16(wide), all);
  EXPECT_EQ(cp437NameToUtf16("C:\\SF\\\x84T\x82.TXT"), u"C:\\SF\\äTé.TXT");
}

// A listed name that no DOS name can spell: a character CP437 lacks, a look-alike, a surrogate.
TEST(Cp437Name, ListedNamesCp437Lacks) {
  EXPECT_EQ(cp437NameFromUtf16(u"caf\u00E9.log"), "caf\x82.log");
  EXPECT_EQ(cp437NameFromUtf16(u"\u20AC.txt"), std::nullopt);
  EXPECT_EQ(cp437NameFromUtf16(u"\u03B2"), std::nullopt);
  EXPECT_EQ(cp437NameFromUtf16(u"\U0001F600"), std::nullopt);
  EXPECT_EQ(cp437NameFromUtf16(u""), "");
}

}  // namespace
}  // namespace horalux
