#include <algorithm>
#include <array>

#include "checks/checks.hpp"
#include "files/text_reader.hpp"

namespace horalux::fuzzing {

std::span<const Target> targets() {
  static constexpr std::array<Target, 5> all = {{
      {"text_value", checkTextValue},
      {"reader", checkReader},
      {"bulletins", checkBulletins},
      {"dos_name", checkDosName},
      {"scan_pieces", checkScanPieces},
  }};
  return all;
}

std::string expandRuns(std::string_view bytes, std::size_t room) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\xFE' && i + 2 < bytes.size()) {
      const std::size_t run = std::min(static_cast<unsigned char>(bytes[i + 1]) * std::size_t{300}, room);
      out.append(run, bytes[i + 2]);
      room -= run;
      i += 2;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

std::size_t runRoom(unsigned char roomByte) {
  // Enough for a line past the text limit, and for whole reads past the reader's block, with a
  // few lines around them.
  constexpr std::size_t Long = std::max(TextReader::MaxKept, TextReader::BlockSize) + 8 * 1024;
  return (roomByte & 15U) == 15U ? Long : 4 * 1024;
}

std::size_t boundedChunk(std::size_t chunk, std::size_t size) { return chunk == 0 ? 0 : std::max(chunk, size / 1024); }

}  // namespace horalux::fuzzing
