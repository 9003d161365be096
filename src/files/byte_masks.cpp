/*
 * Turns a stretch of bytes into masks: for each 64-byte word, one 64-bit mask per byte of the set,
 * with bit i standing for byte i of the word. markBytes picks the road, that road's word marker
 * takes the whole words, and markPartialWord finishes the tail with the plain marker. The roads
 * give the same masks and differ only in how they compute them, so one that the build or processor
 * lacks is replaced by plain C++. The caller provides (size + 63) / 64 entries in masks.
 */
#include "files/byte_masks.hpp"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HORALUX_X86_ROADS 1
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define HORALUX_NEON_ROAD 1
#endif

namespace horalux {

namespace {

// Each road is a word marker: built once with the set (so that its broadcast constants are made
// once, not for every word) and asked for the masks of one whole word at a time.
template <std::size_t Count>
struct PlainWords {
  explicit PlainWords(const ByteSet<Count>& set) noexcept : set_(set) {}
  WordMasks<Count> operator()(const char* word) const noexcept {
    WordMasks<Count> masks{};
    for (std::size_t i = 0; i < MaskWordSize; ++i) {
      // The comparison is widened to 64 bits before the shift because i goes up to 63. For the set
      // {'a', 'b'}, a word that starts with "ba" sets bit 1 in masks[0] and bit 0 in masks[1].
      for (std::size_t k = 0; k < Count; ++k) masks[k] |= std::uint64_t{word[i] == set_[k]} << i;
    }
    return masks;
  }
  ByteSet<Count> set_;
};

// The partial last word of a stretch, if any, through a copy whose missing bytes are cut off:
// whole words are left to the road, and this costs the plain road once a stretch.
template <std::size_t Count>
void markPartialWord(const ByteSet<Count>& set, const char* from, std::size_t size, WordMasks<Count>* masks) noexcept {
  const std::size_t whole = size / MaskWordSize;
  const std::size_t rest = size % MaskWordSize;
  // When size is a multiple of 64 there is no entry masks[whole], so going on would write past the
  // array.
  if (rest == 0) return;
  // Marking the tail in place would read up to 63 bytes beyond the stretch; the copy reads only
  // the rest bytes that belong to it.
  char word[MaskWordSize] = {};
  std::memcpy(word, from + whole * MaskWordSize, rest);
  masks[whole] = PlainWords<Count>(set)(word);
  // The zero padding would count as matches if the set holds a zero byte, so its bits are cleared.
  // For size 70, whole is 1, rest is 6 and the mask kept is 3Fh. Here rest is 1 to 63, which keeps
  // the shift within range.
  for (auto& mask : masks[whole]) mask &= (std::uint64_t{1} << rest) - 1;
}

// Every word of a stretch by one road.
#define HORALUX_MARK_WORDS(Words)                                                                \
  do {                                                                                           \
    const Words words(set);                                                                      \
    for (std::size_t w = 0; w < size / MaskWordSize; ++w) masks[w] = words(from + w * MaskWordSize); \
    markPartialWord(set, from, size, masks);                                                     \
  } while (false)

#ifdef HORALUX_X86_ROADS
template <std::size_t Count>
struct Sse2Words {
  explicit Sse2Words(const ByteSet<Count>& set) noexcept {
    for (std::size_t k = 0; k < Count; ++k) set_[k] = _mm_set1_epi8(set[k]);
  }
  WordMasks<Count> operator()(const char* word) const noexcept {
    __m128i bytes[4];
    // Unaligned loads, as a stretch may start at any address.
    for (int q = 0; q < 4; ++q) bytes[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word + 16 * q));
    WordMasks<Count> masks{};
    for (std::size_t k = 0; k < Count; ++k) {
      for (int q = 0; q < 4; ++q) {
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes[q], set_[k])));
        // Each quarter gives 16 bits, moved to its place in the word: a match at byte 35 is bit 3
        // of quarter 2 and lands on bit 3 + 32 = 35.
        masks[k] |= std::uint64_t{bits} << (16 * q);
      }
    }
    return masks;
  }
  __m128i set_[Count];
};

template <std::size_t Count>
void markSse2(const ByteSet<Count>& set, const char* from, std::size_t size, WordMasks<Count>* masks) noexcept {
  HORALUX_MARK_WORDS(Sse2Words<Count>);
}

#pragma GCC push_options
#pragma GCC target("avx2")
template <std::size_t Count>
struct Avx2Words {
  explicit Avx2Words(const ByteSet<Count>& set) noexcept {
    for (std::size_t k = 0; k < Count; ++k) set_[k] = _mm256_set1_epi8(set[k]);
  }
  WordMasks<Count> operator()(const char* word) const noexcept {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word + 32));
    WordMasks<Count> masks{};
    for (std::size_t k = 0; k < Count; ++k) {
      // The cast to 32 unsigned bits matters: movemask returns an int, and a match at byte 31
      // makes it negative, so widening it directly would fill the upper half of the mask with
      // ones.
      const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, set_[k])));
      const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, set_[k])));
      masks[k] = std::uint64_t{lowBits} | std::uint64_t{highBits} << 32;
    }
    return masks;
  }
  __m256i set_[Count];
};

// Runs AVX2 instructions, so it may be called only where hasAvx2 holds; markBytes checks that
// first.
template <std::size_t Count>
__attribute__((target("avx2"))) void markAvx2(const ByteSet<Count>& set, const char* from, std::size_t size,
                                              WordMasks<Count>* masks) noexcept {
  HORALUX_MARK_WORDS(Avx2Words<Count>);
}
#pragma GCC pop_options

// Asked once, before main; the processor's features must be read in first there.
const bool hasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

#ifdef HORALUX_NEON_ROAD
// 64 bytes loaded four ways interleaved (lane j of part r holds byte 4 j + r); the compares'
// results are narrowed back into one bit a byte, in the order of the bytes.
template <std::size_t Count>
struct NeonWords {
  explicit NeonWords(const ByteSet<Count>& set) noexcept {
    for (std::size_t k = 0; k < Count; ++k) set_[k] = vdupq_n_u8(static_cast<std::uint8_t>(set[k]));
  }
  WordMasks<Count> operator()(const char* word) const noexcept {
    const uint8x16x4_t bytes = vld4q_u8(reinterpret_cast<const std::uint8_t*>(word));
    WordMasks<Count> masks{};
    for (std::size_t k = 0; k < Count; ++k) {
      const uint8x16_t c0 = vceqq_u8(bytes.val[0], set_[k]);
      const uint8x16_t c1 = vceqq_u8(bytes.val[1], set_[k]);
      const uint8x16_t c2 = vceqq_u8(bytes.val[2], set_[k]);
      const uint8x16_t c3 = vceqq_u8(bytes.val[3], set_[k]);
      // Each compare byte is all ones or all zeros. The shift-and-insert keeps the top bit of c1
      // and fills the bits below from c0; the next two steps do likewise, until the top four bits
      // of each t2 lane are c3, c2, c1, c0.
      const uint8x16_t t0 = vsriq_n_u8(c1, c0, 1);
      const uint8x16_t t1 = vsriq_n_u8(c3, c2, 1);
      const uint8x16_t t2 = vsriq_n_u8(t1, t0, 2);
      // Repeats the top four bits in the lower four, so that the narrowing shift below can take
      // one nibble from each of two neighbouring lanes. A match at byte 6 is lane 1 of part 2, so
      // it ends as bit 2 of nibble 1, which is bit 6 of the mask.
      const uint8x16_t t3 = vsriq_n_u8(t2, t2, 4);
      const uint8x8_t t4 = vshrn_n_u16(vreinterpretq_u16_u8(t3), 4);
      masks[k] = vget_lane_u64(vreinterpret_u64_u8(t4), 0);
    }
    return masks;
  }
  uint8x16_t set_[Count];
};
#endif

}  // namespace

bool hasVectorRoad(VectorRoad road) noexcept {
  switch (road) {
    case VectorRoad::Plain: return true;
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Sse2: return true;
    case VectorRoad::Avx2: return hasAvx2;
#endif
#ifdef HORALUX_NEON_ROAD
    case VectorRoad::Neon: return true;
#endif
    // A road whose case is not compiled into this build ends here.
    default: return false;
  }
}

VectorRoad fastestVectorRoad() noexcept {
  // Tried in order of preference, AVX2 before SSE2; the x86 roads and NEON are never in one build,
  // so their order between them does not matter.
  for (const VectorRoad road : {VectorRoad::Avx2, VectorRoad::Neon, VectorRoad::Sse2}) {
    if (hasVectorRoad(road)) return road;
  }
  return VectorRoad::Plain;
}

template <std::size_t Count>
void markBytes(VectorRoad road, const ByteSet<Count>& set, const char* from, std::size_t size,
               WordMasks<Count>* masks) noexcept {
  switch (road) {
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Avx2:
      if (hasAvx2) return markAvx2(set, from, size, masks);
      // Without AVX2 the request is still served, by the plain road after the switch.
      break;
    case VectorRoad::Sse2: return markSse2(set, from, size, masks);
#endif
#ifdef HORALUX_NEON_ROAD
    // The macro does not return by itself; without the return the plain road would mark every word
    // again.
    case VectorRoad::Neon: HORALUX_MARK_WORDS(NeonWords<Count>); return;
#endif
    default: break;
  }
  HORALUX_MARK_WORDS(PlainWords<Count>);
}

// Count is a template argument, so each set size has code of its own; sizes 1 to 6 are
// instantiated here.
template void markBytes<1>(VectorRoad, const ByteSet<1>&, const char*, std::size_t, WordMasks<1>*) noexcept;
template void markBytes<2>(VectorRoad, const ByteSet<2>&, const char*, std::size_t, WordMasks<2>*) noexcept;
template void markBytes<3>(VectorRoad, const ByteSet<3>&, const char*, std::size_t, WordMasks<3>*) noexcept;
template void markBytes<4>(VectorRoad, const ByteSet<4>&, const char*, std::size_t, WordMasks<4>*) noexcept;
template void markBytes<5>(VectorRoad, const ByteSet<5>&, const char*, std::size_t, WordMasks<5>*) noexcept;
template void markBytes<6>(VectorRoad, const ByteSet<6>&, const char*, std::size_t, WordMasks<6>*) noexcept;

}  // namespace horalux
