/*
 * Turns UTF-8 text into CP437 by feeding a decoder one byte at a time and appending one output
 * byte for each unit it emits.
 */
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
  // A sequence still pending when the input ends comes out here, byte for byte.
  decoder.flush(emit);
  return out;
}

}  // namespace horalux
