// The byte search's SSE2 variant, 16 places a step: the x86-64 baseline, compiled with no further
// instruction set.
#include "scan/byte_patterns_loop.hpp"

#ifdef HORALUX_X86_VARIANTS
namespace horalux::byte_patterns {
constinit const PatternSearches sse2Searches = searchesBy<Sse2Lanes>();
}  // namespace horalux::byte_patterns
#endif
