#include "scan/span_walk.hpp"

namespace horalux::scan_rules::span_walk {

const PatternSearches& searches() noexcept {
  // Chosen at the first scan (the processor asked once), not by a global filled at start-up.
  static const PatternSearches& chosen = patternSearches(fastestSearchVariant());
  return chosen;
}

}  // namespace horalux::scan_rules::span_walk
