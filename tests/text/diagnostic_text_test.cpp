// The form of an outside text in a diagnostic: nothing in it can reach a terminal as a control.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/diagnostic_text.hpp"

namespace horalux {
namespace {

struct Case {
  std::string_view given;
  std::string_view shown;
};

TEST(DiagnosticText, Cp437TextsInUtf8WithControlsEscaped) {
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"C:\\SF\\WORK\\CALLERS.LOG", "C:\\SF\\WORK\\CALLERS.LOG"},  // a backslash stays as it is
      {"\x80\xE1\xFF", "Çß\u00A0"},
      {"\xB0\xDB", "░█"},
      {"A\x1B]0;x\x07\x1B[2J", "A\\x1B]0;x\\x07\\x1B[2J"},
      {"\x00\x01\x0A\x0D\x1A\x1F\x20\x7E\x7F"sv, "\\x00\\x01\\x0A\\x0D\\x1A\\x1F ~\\x7F"},
      {"\x9B", "¢"},  // no C1 in code page 437: 9Bh is a glyph
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnosticTextOfCp437(c.given), c.shown) << c.shown;
}

// Each byte alone: in code page 437 only C0 and DEL are escaped; from the host every byte but
// printable ASCII is (alone, 80h-FFh is no valid UTF-8).
TEST(DiagnosticText, EachByteAloneEscapedOrShown) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const bool control = b < 0x20 || b == 0x7F;
    const std::string cp437 = diagnosticTextOfCp437(byte);
    const std::string host = diagnosticTextOfHost(byte);
    EXPECT_EQ(cp437.starts_with("\\x"), control) << b;
    EXPECT_EQ(host == byte, !control && b < 0x80) << b;
    for (const char c : cp437 + host) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << b;
  }
}

TEST(DiagnosticText, HostTextsKeepValidUtf8AndEscapeTheRest) {
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"/srv/bbs/hours.html", "/srv/bbs/hours.html"},
      {"Café €uro 😀", "Café €uro 😀"},
      {"nodir\x1B]0;x\x07\x1B[2J/x", "nodir\\x1B]0;x\\x07\\x1B[2J/x"},
      {"\x00\x09\x0A\x7F"sv, "\\x00\\x09\\x0A\\x7F"},
      {"a\xC2\x9B"
       "2Jb",
       "a\\xC2\\x9B2Jb"},                                          // U+009B, CSI, a C1 control
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\u00A0"},  // C1 ends at U+009F
      {"\x9B", "\\x9B"},                                           // a lone continuation byte
      {"\xC0\xAF", "\\xC0\\xAF"},                                  // an overlong '/'
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},                         // another overlong '/'
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                         // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},                // above U+10FFFF
      {"\xF5\xFE\xFF", "\\xF5\\xFE\\xFF"},
      {"x\xE2\x82", "x\\xE2\\x82"},  // cut short at the end
      {"\xE2\x82x", "\\xE2\\x82x"},  // cut short before ASCII
      {"\xF0\x9F\x98\x80\xF0\x9F\x98", "😀\\xF0\\x9F\\x98"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnosticTextOfHost(c.given), c.shown) << c.shown;
}

}  // namespace
}  // namespace horalux
