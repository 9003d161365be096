#include <array>

#include "checks/checks.hpp"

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

std::string expandRuns(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\xFE' && i + 2 < bytes.size()) {
      out.append(static_cast<unsigned char>(bytes[i + 1]) * std::size_t{300}, bytes[i + 2]);
      i += 2;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

}  // namespace horalux::fuzzing
