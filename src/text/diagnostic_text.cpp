/*
 * Turns text from outside into UTF-8 that a terminal shows without acting on it. Code page 437
 * text goes byte by byte through the glyph table, while host text is walked one UTF-8 sequence at
 * a time, and both write what they cannot show through the same escape.
 */
#include "text/diagnostic_text.hpp"

#include <cstddef>

#include "text/cp437.hpp"
#include "text/hex_text.hpp"

namespace horalux {

namespace {

void appendEscaped(std::string& shown, unsigned char byte) {
  shown += "\\x";
  shown += hexText(byte, 2);
}

bool isC0OrDel(unsigned char byte) noexcept { return byte < 0x20 || byte == 0x7F; }

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when none does there: the
// well-formed sequences of Unicode's table 3-7, so no overlong form, surrogate or code above
// 10FFFFh.
std::size_t validSequenceAt(std::string_view bytes, std::size_t at) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // These limits hold for the second byte only and narrow for four leads: E0 80 80 is refused as
  // overlong, ED A0 80 as the surrogate D800h, and F4 90 80 80 as 110000h.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Checked before any further byte is read, so a sequence cut short by the end of the text counts
  // as invalid.
  if (bytes.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

}  // namespace

std::string diagnosticTextOfCp437(std::string_view cp437) {
  std::string shown;
  shown.reserve(cp437.size());
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    // Tested first because the glyph table has a graphic for these bytes too: 1Bh would show as an
    // arrow instead of \x1B.
    if (isC0OrDel(byte)) {
      appendEscaped(shown, byte);
    } else {
      shown += cp437GlyphUtf8(byte);
    }
  }
  return shown;
}

std::string diagnosticTextOfHost(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = validSequenceAt(bytes, at);
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
    const bool control =
        length == 1 ? isC0OrDel(lead) : length == 2 && lead == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) < 0xA0;
    if (length == 0) {
      // Only one byte is passed over, so the next is judged afresh: E2 41 gives \xE2 and then a
      // plain A.
      appendEscaped(shown, lead);
      ++at;
      continue;
    }
    for (std::size_t i = 0; i < length; ++i, ++at) {
      if (control) {
        appendEscaped(shown, static_cast<unsigned char>(bytes[at]));
      } else {
        shown += bytes[at];
      }
    }
  }
  return shown;
}

}  // namespace horalux
