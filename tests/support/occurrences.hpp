#pragma once
#include <cstddef>
#include <string_view>

namespace horalux::testing {

// How often part stands in text, not overlapping.
inline std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace horalux::testing
