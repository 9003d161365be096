#include "scan/span_walk.hpp"

namespace horalux::scan_rules::span_walk {

namespace {

// The patterns, from the markers the rules read. A caller line begins with the marker's first two
// bytes; of "led at ", its first, third and fifth bytes are enough to find the few places to look
// at (three compares a step, not five).
constexpr std::size_t CallerPrefix = 2;
constexpr BytePattern CallerStart{CallerMarker.substr(0, CallerPrefix)};
consteval BytePattern callTimeBytes() {
  constexpr std::size_t Size = 5;
  static_assert(CallTimeMarker.size() >= Size);
  char text[Size] = {};
  for (std::size_t i = 0; i < Size; ++i) text[i] = i % 2 == 0 ? CallTimeMarker[i] : '?';
  return BytePattern(std::string_view(text, Size));
}
constexpr BytePattern CallTimeBytes = callTimeBytes();
constexpr BytePattern Separator{SeparatorMarker};

}  // namespace

const Searches& searches() noexcept {
  static const Searches chosen = [] {
    const VectorRoad road = fastestVectorRoad();
    return Searches{patternFinder<CallerStart, CallTimeBytes>(road), patternFinder<Separator>(road),
                    patternFinder<"\r">(road)};
  }();
  return chosen;
}

}  // namespace horalux::scan_rules::span_walk
