#include "console/utf8_decoder.hpp"

#include "text/cp437.hpp"

namespace horalux {

std::optional<unsigned char> cp437Of(DecodedUnit unit) noexcept {
  if (unit.rawByte) return static_cast<unsigned char>(unit.value);
  return cp437FromUnicode(unit.value);
}

std::string utf8ToCp437(std::string_view bytes, char lacking) {
  std::string out;
  out.reserve(bytes.size());
  Utf8Decoder decoder;
  auto emit = [&](DecodedUnit unit) {
    const auto byte = cp437Of(unit);
    out.push_back(byte ? static_cast<char>(*byte) : lacking);
  };
  for (const char b : bytes) decoder.feed(static_cast<unsigned char>(b), emit);
  decoder.flush(emit);
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace horalux
