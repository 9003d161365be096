// The choice of variant, and the plain variant, compiled for the program's own processor baseline.
#include "scan/byte_patterns.hpp"

#include "scan/byte_patterns_loop.hpp"

namespace horalux {

namespace byte_patterns {
constinit const PatternSearches plainSearches = searchesBy<NoLanes>();
}  // namespace byte_patterns

namespace {

#ifdef HORALUX_X86_ROADS
// Asked once, at the first use (which may come before main); the processor's features must be
// read in first.
bool hasAvx2() noexcept {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

}  // namespace

bool hasVectorRoad(VectorRoad road) noexcept {
  switch (road) {
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Avx2: return hasAvx2();
    case VectorRoad::Sse2:
#endif
#ifdef HORALUX_NEON_ROAD
    case VectorRoad::Neon:
#endif
    case VectorRoad::Plain: return true;
    default: return false;
  }
}

VectorRoad fastestVectorRoad() noexcept {
  for (const VectorRoad road : {VectorRoad::Avx2, VectorRoad::Neon, VectorRoad::Sse2}) {
    if (hasVectorRoad(road)) return road;
  }
  return VectorRoad::Plain;
}

const PatternSearches& patternSearches(VectorRoad road) noexcept {
  switch (road) {
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Avx2: return byte_patterns::avx2Searches;
    case VectorRoad::Sse2: return byte_patterns::sse2Searches;
#endif
#ifdef HORALUX_NEON_ROAD
    case VectorRoad::Neon: return byte_patterns::neonSearches;
#endif
    default: return byte_patterns::plainSearches;
  }
}

}  // namespace horalux
