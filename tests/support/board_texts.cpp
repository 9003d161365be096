// The texts of board.hpp that need no host: kept apart so that a build without the board (the
// Windows build's unit tests) has them too.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "support/board.hpp"

namespace horalux::testing {

std::string cp437(const std::string& utf8) {
  static const std::map<std::string, char> glyphs = {
      {"░", '\xB0'}, {"╣", '\xB9'}, {"║", '\xBA'}, {"╗", '\xBB'}, {"╝", '\xBC'},
      {"╚", '\xC8'}, {"╔", '\xC9'}, {"╠", '\xCC'}, {"═", '\xCD'}, {"■", '\xFE'},
  };
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += utf8[i++];
      continue;
    }
    const std::size_t width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const auto glyph = glyphs.find(utf8.substr(i, width));
    if (glyph == glyphs.end()) throw std::invalid_argument("no CP437 byte for " + utf8.substr(i, width));
    bytes += glyph->second;
    i += width;
  }
  return bytes;
}

std::string withoutWarnings(const std::string& errors) {
  std::string kept;
  for (std::size_t start = 0; start < errors.size();) {
    const std::size_t end = std::min(errors.find('\n', start), errors.size() - 1) + 1;
    const std::string_view line(errors.data() + start, end - start);
    if (line.find(": warning: ") == std::string_view::npos) kept += line;
    start = end;
  }
  return kept;
}

}  // namespace horalux::testing
