#include <algorithm>
#include <array>

#include "checks/checks.hpp"
#include "text/text_reader.hpp"

namespace horalux::fuzzing {

std::span<const Target> targets() {
  static constexpr std::array<Target, 4> all = {{
      {"text_value", checkTextValue},
      {"reader", checkReader},
      {"bulletins", checkBulletins},
      {"dos_name", checkDosName},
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

std::size_t runRoom(unsigned char reach) {
  constexpr std::size_t Slack = 8 * 1024;  // for the lines around the long one
  switch (reach & 15U) {
    case 15: return TextReader::BlockSize + TextReader::MaxKept + Slack;
    case 12:
    case 13:
    case 14: return TextReader::MaxKept + Slack;
    default: return 4 * 1024;
  }
}

std::size_t boundedChunk(std::size_t chunk, std::size_t size) { return chunk == 0 ? 0 : std::max(chunk, size / 1024); }

}  // namespace horalux::fuzzing
