#pragma once
// Which bytes of a stretch equal each byte of a small set, as one 64-bit mask for each 64-byte word
// of it: the vector unit compares a word at a time, and the masks let a reader of the stretch step
// from one byte of interest to the next with bit operations instead of looking at every byte.
//
// The roads are in this header so that a reader's visitor runs inside a road's loop, compiled for
// that road's processor; only the parts that read bytes this way include it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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

inline constexpr std::size_t MaskWordSize = 64;

// The roads a mask can be made by: plain C++ on any processor, SSE2 (the x86-64 baseline), AVX2
// (on x86-64 processors that have it, asked at run time), NEON on arm64.
enum class VectorRoad { Plain, Sse2, Avx2, Neon };

// Whether this build and processor have the road.
[[nodiscard]] bool hasVectorRoad(VectorRoad road) noexcept;
// The fastest road they have.
[[nodiscard]] VectorRoad fastestVectorRoad() noexcept;

template <std::size_t Count>
using ByteSet = std::array<char, Count>;
template <std::size_t Count>
using WordMasks = std::array<std::uint64_t, Count>;

namespace byte_masks {

// Each road is a word marker: built once with the set (so that its broadcast constants are made
// once, not for every word) and asked for the masks of one whole word at a time.
template <std::size_t Count>
struct PlainWords {
  explicit PlainWords(const ByteSet<Count>& set) noexcept : set_(set) {}
  WordMasks<Count> operator()(const char* word) const noexcept {
    WordMasks<Count> masks{};
    for (std::size_t i = 0; i < MaskWordSize; ++i) {
      for (std::size_t k = 0; k < Count; ++k) masks[k] |= std::uint64_t{word[i] == set_[k]} << i;
    }
    return masks;
  }
  ByteSet<Count> set_;
};

// The words of [from, from + size) by one road: visit(w, masks) for word w gives the next word to
// visit (w + 1, a later one, or one past the last to stop). A last, partial word is marked from a
// copy, its missing bytes' bits clear.
template <class Words, std::size_t Count, class Visit>
[[gnu::always_inline]] inline void visitWordsBy(const Words& words, const ByteSet<Count>& set, const char* from,
                                                std::size_t size, Visit& visit) {
  const std::size_t whole = size / MaskWordSize;
  std::size_t w = 0;
  while (w < whole) w = visit(w, words(from + w * MaskWordSize));
  const std::size_t rest = size % MaskWordSize;
  if (rest == 0 || w > whole) return;
  char word[MaskWordSize] = {};
  std::memcpy(word, from + whole * MaskWordSize, rest);
  WordMasks<Count> masks = PlainWords<Count>(set)(word);
  for (auto& mask : masks) mask &= (std::uint64_t{1} << rest) - 1;
  visit(whole, masks);
}

#ifdef HORALUX_X86_ROADS
template <std::size_t Count>
struct Sse2Words {
  explicit Sse2Words(const ByteSet<Count>& set) noexcept {
    for (std::size_t k = 0; k < Count; ++k) set_[k] = _mm_set1_epi8(set[k]);
  }
  WordMasks<Count> operator()(const char* word) const noexcept {
    WordMasks<Count> masks{};
    for (std::size_t q = 0; q < 4; ++q) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word + 16 * q));
      for (std::size_t k = 0; k < Count; ++k) {
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, set_[k])));
        masks[k] |= std::uint64_t{bits} << (16 * q);
      }
    }
    return masks;
  }
  __m128i set_[Count];
};

template <std::size_t Count, class Visit>
void visitSse2(const ByteSet<Count>& set, const char* from, std::size_t size, Visit& visit) {
  visitWordsBy(Sse2Words<Count>(set), set, from, size, visit);
}

// Compiled for AVX2 function by function (callers ask hasVectorRoad first), the visitor inlined
// into code compiled for it.
#define HORALUX_AVX2 __attribute__((target("avx2")))
template <std::size_t Count>
struct Avx2Words {
  HORALUX_AVX2 explicit Avx2Words(const ByteSet<Count>& set) noexcept {
    for (std::size_t k = 0; k < Count; ++k) set_[k] = _mm256_set1_epi8(set[k]);
  }
  HORALUX_AVX2 WordMasks<Count> operator()(const char* word) const noexcept {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word + 32));
    WordMasks<Count> masks{};
    for (std::size_t k = 0; k < Count; ++k) {
      const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, set_[k])));
      const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, set_[k])));
      masks[k] = std::uint64_t{lowBits} | std::uint64_t{highBits} << 32;
    }
    return masks;
  }
  __m256i set_[Count];
};

template <std::size_t Count, class Visit>
HORALUX_AVX2 void visitAvx2(const ByteSet<Count>& set, const char* from, std::size_t size, Visit& visit) {
  visitWordsBy(Avx2Words<Count>(set), set, from, size, visit);
}
#undef HORALUX_AVX2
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
      const uint8x16_t t0 = vsriq_n_u8(vceqq_u8(bytes.val[1], set_[k]), vceqq_u8(bytes.val[0], set_[k]), 1);
      const uint8x16_t t1 = vsriq_n_u8(vceqq_u8(bytes.val[3], set_[k]), vceqq_u8(bytes.val[2], set_[k]), 1);
      const uint8x16_t t2 = vsriq_n_u8(t1, t0, 2);
      const uint8x16_t t3 = vsriq_n_u8(t2, t2, 4);
      const uint8x8_t t4 = vshrn_n_u16(vreinterpretq_u16_u8(t3), 4);
      masks[k] = vget_lane_u64(vreinterpret_u64_u8(t4), 0);
    }
    return masks;
  }
  uint8x16_t set_[Count];
};
#endif

}  // namespace byte_masks

// The masks of the words of [from, from + size), each handed to visit(w, masks) in turn as the road
// makes them; visit gives the next word it wants (w + 1, or any later one; one past the last
// stops). The bits of a last, partial word's missing bytes are clear; no byte outside the stretch
// is read.
template <std::size_t Count, class Visit>
void visitWords(VectorRoad road, const ByteSet<Count>& set, const char* from, std::size_t size, Visit&& visit) {
  switch (road) {
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Avx2:
      if (hasVectorRoad(road)) return byte_masks::visitAvx2(set, from, size, visit);
      break;
    case VectorRoad::Sse2: return byte_masks::visitSse2(set, from, size, visit);
#endif
#ifdef HORALUX_NEON_ROAD
    case VectorRoad::Neon: return byte_masks::visitWordsBy(byte_masks::NeonWords<Count>(set), set, from, size, visit);
#endif
    default: break;
  }
  byte_masks::visitWordsBy(byte_masks::PlainWords<Count>(set), set, from, size, visit);
}

// All the masks at once: masks holds (size + 63) / 64 entries.
template <std::size_t Count>
void markBytes(VectorRoad road, const ByteSet<Count>& set, const char* from, std::size_t size,
               WordMasks<Count>* masks) noexcept {
  visitWords(road, set, from, size, [&](std::size_t w, const WordMasks<Count>& word) {
    masks[w] = word;
    return w + 1;
  });
}

// A few bytes at fixed offsets from a place, '?' standing for any byte: "l?d " holds where an
// "l" is followed by any byte, a "d" and a blank.
struct BytePattern {
  static constexpr std::size_t MaxSize = 8;
  template <std::size_t N>
  consteval BytePattern(const char (&text)[N]) noexcept : size(N - 1) {  // NOLINT(*-explicit-*)
    static_assert(N - 1 >= 1 && N - 1 <= MaxSize);
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = text[i];
  }
  [[nodiscard]] constexpr bool matchesAt(const char* at) const noexcept {
    for (std::size_t i = 0; i < size; ++i) {
      if (bytes[i] != '?' && at[i] != bytes[i]) return false;
    }
    return true;
  }
  std::array<char, MaxSize> bytes{};
  std::size_t size;
};

namespace byte_masks {

template <BytePattern... Patterns>
inline constexpr std::size_t PatternReach = std::max({Patterns.size...});

template <BytePattern... Patterns>
const char* findPatternPlainly(const char* at, const char* end) noexcept {
  for (; at < end; ++at) {
    const auto size = static_cast<std::size_t>(end - at);
    if (((Patterns.size <= size && Patterns.matchesAt(at)) || ...)) return at;
  }
  return end;
}

#ifdef HORALUX_X86_ROADS
// The places of a 16-byte step where one of the patterns holds, as bits.
template <BytePattern Pattern>
[[gnu::always_inline]] inline __m128i holdsSse2(const char* at) noexcept {
  __m128i all = _mm_set1_epi8(-1);
  for (std::size_t i = 0; i < Pattern.size; ++i) {
    if (Pattern.bytes[i] == '?') continue;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    all = _mm_and_si128(all, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Pattern.bytes[i])));
  }
  return all;
}

template <BytePattern... Patterns>
const char* findPatternSse2(const char* at, const char* end) noexcept {
  constexpr std::size_t Reach = 16 + PatternReach<Patterns...> - 1;
  for (; end - at >= static_cast<std::ptrdiff_t>(Reach); at += 16) {
    const __m128i found = (holdsSse2<Patterns>(at) | ...);
    if (const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(found)); bits != 0) {
      return at + std::countr_zero(bits);
    }
  }
  return findPatternPlainly<Patterns...>(at, end);
}

// Compiled for AVX2 function by function (callers ask hasVectorRoad first), the visitor inlined
// into code compiled for it.
#define HORALUX_AVX2 __attribute__((target("avx2")))
// 32 places a step: the places where a rule may act are a few dozen bytes apart, and a longer
// step would mostly be cut short.
template <BytePattern Pattern>
[[gnu::always_inline]] HORALUX_AVX2 inline __m256i holdsAvx2(const char* at) noexcept {
  __m256i all = _mm256_set1_epi8(-1);
  for (std::size_t i = 0; i < Pattern.size; ++i) {
    if (Pattern.bytes[i] == '?') continue;
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
    all = _mm256_and_si256(all, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(Pattern.bytes[i])));
  }
  return all;
}

template <BytePattern... Patterns>
HORALUX_AVX2 const char* findPatternAvx2(const char* at, const char* end) noexcept {
  constexpr std::size_t Reach = 32 + PatternReach<Patterns...> - 1;
  for (; end - at >= static_cast<std::ptrdiff_t>(Reach); at += 32) {
    const __m256i found = (holdsAvx2<Patterns>(at) | ...);
    if (const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(found)); bits != 0) {
      return at + std::countr_zero(bits);
    }
  }
  return findPatternSse2<Patterns...>(at, end);
}
#undef HORALUX_AVX2
#endif

#ifdef HORALUX_NEON_ROAD
template <BytePattern Pattern>
[[gnu::always_inline]] inline uint8x16_t holdsNeon(const char* at) noexcept {
  uint8x16_t all = vdupq_n_u8(0xFF);
  for (std::size_t i = 0; i < Pattern.size; ++i) {
    if (Pattern.bytes[i] == '?') continue;
    const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(at + i));
    all = vandq_u8(all, vceqq_u8(bytes, vdupq_n_u8(static_cast<std::uint8_t>(Pattern.bytes[i]))));
  }
  return all;
}

// Sixteen places a step; the compares narrowed to four bits a place.
template <BytePattern... Patterns>
const char* findPatternNeon(const char* at, const char* end) noexcept {
  constexpr std::size_t Reach = 16 + PatternReach<Patterns...> - 1;
  for (; end - at >= static_cast<std::ptrdiff_t>(Reach); at += 16) {
    const uint8x16_t found = (holdsNeon<Patterns>(at) | ...);
    const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(found), 4);
    if (const std::uint64_t bits = vget_lane_u64(vreinterpret_u64_u8(nibbles), 0); bits != 0) {
      return at + std::countr_zero(bits) / 4;
    }
  }
  return findPatternPlainly<Patterns...>(at, end);
}
#endif

}  // namespace byte_masks

// A search for the patterns by one road, chosen once: a caller that searches often pays for the
// choice of road only once.
using PatternFinder = const char* (*)(const char* from, const char* end) noexcept;

template <BytePattern... Patterns>
[[nodiscard]] PatternFinder patternFinder(VectorRoad road) noexcept {
  switch (road) {
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Avx2: return &byte_masks::findPatternAvx2<Patterns...>;
    case VectorRoad::Sse2: return &byte_masks::findPatternSse2<Patterns...>;
#endif
#ifdef HORALUX_NEON_ROAD
    case VectorRoad::Neon: return &byte_masks::findPatternNeon<Patterns...>;
#endif
    default: break;
  }
  return &byte_masks::findPatternPlainly<Patterns...>;
}

// The first place in [from, end) where one of the patterns holds whole within [from, end), or
// end; no byte outside [from, end) is read. The road must be one the processor has.
template <BytePattern... Patterns>
[[nodiscard]] const char* findPattern(VectorRoad road, const char* from, const char* end) noexcept {
  return patternFinder<Patterns...>(road)(from, end);
}

}  // namespace horalux
