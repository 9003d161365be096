// UTF-8 input taken into CP437.
#include <gtest/gtest.h>

#include "console/utf8_decoder.hpp"
#include "text/cp437.hpp"

namespace horalux {
namespace {

TEST(Utf8ToCp437, EveryByteButZeroComesBackFromItsGlyph) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(utf8ToCp437(cp437GlyphUtf8(byte)), std::string(1, static_cast<char>(byte))) << b;
  }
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
