// The byte search's AVX2 variant, 32 places a step and the last few 16: this source alone is
// compiled with -mavx2 (src/sources.cmake), and only a processor that has AVX2 is sent here
// (hasSearchVariant).
#include "scan/byte_patterns_loop.hpp"

#ifdef HORALUX_X86_VARIANTS
#ifndef __AVX2__
#error "byte_patterns_avx2.cpp is compiled with -mavx2 (horalux_vector_variant_flags in src/sources.cmake)"
#endif
namespace horalux::byte_patterns {
constinit const PatternSearches avx2Searches = searchesBy<Avx2Lanes>();
}  // namespace horalux::byte_patterns
#endif
