// The choice of variant, and the plain variant, compiled for the program's own processor baseline.
#include "scan/byte_patterns.hpp"

#include "scan/byte_patterns_loop.hpp"

namespace horalux {

namespace byte_patterns {
constinit const PatternSearches plainSearches = searchesBy<NoLanes>();
}  // namespace byte_patterns

namespace {

#ifdef HORALUX_X86_VARIANTS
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

bool hasSearchVariant(SearchVariant variant) noexcept {
  switch (variant) {
#ifdef HORALUX_X86_VARIANTS
    case SearchVariant::Avx2: return hasAvx2();
    case SearchVariant::Sse2:
#endif
#ifdef HORALUX_NEON_VARIANT
    case SearchVariant::Neon:
#endif
    case SearchVariant::Plain: return true;
    default: return false;
  }
}

SearchVariant fastestSearchVariant() noexcept {
  for (const SearchVariant variant : {SearchVariant::Avx2, SearchVariant::Neon, SearchVariant::Sse2}) {
    if (hasSearchVariant(variant)) return variant;
  }
  return SearchVariant::Plain;
}

const PatternSearches& patternSearches(SearchVariant variant) noexcept {
  switch (variant) {
#ifdef HORALUX_X86_VARIANTS
    case SearchVariant::Avx2: return byte_patterns::avx2Searches;
    case SearchVariant::Sse2: return byte_patterns::sse2Searches;
#endif
#ifdef HORALUX_NEON_VARIANT
    case SearchVariant::Neon: return byte_patterns::neonSearches;
#endif
    default: return byte_patterns::plainSearches;
  }
}

}  // namespace horalux
