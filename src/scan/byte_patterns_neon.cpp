// The byte search's NEON variant, 16 places a step: arm64's baseline. Elsewhere this source holds
// nothing.
#include "scan/byte_patterns_loop.hpp"

#ifdef HORALUX_NEON_VARIANT
namespace horalux::byte_patterns {
constinit const PatternSearches neonSearches = searchesBy<NeonLanes>();
}  // namespace horalux::byte_patterns
#endif
