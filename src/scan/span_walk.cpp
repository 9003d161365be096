#include "scan/span_walk.hpp"

namespace horalux::scan_rules::span_walk {

const Searches& searches() noexcept {
  // Chosen at the first scan (the processor asked once), not by a global filled at start-up.
  static const Searches& chosen = patternSearches(fastestSearchVariant());
  return chosen;
}

}  // namespace horalux::scan_rules::span_walk
