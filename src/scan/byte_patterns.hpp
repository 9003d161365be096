#pragma once
// The vector module: the first place in a stretch of bytes where one of a few short byte patterns
// holds, 16 or 32 places a step by SSE2, AVX2 (asked for at run time) or NEON, or byte by byte
// in plain C++. The roads are in this header so that each search is compiled for its road's
// processor, pattern by pattern; only the parts that read bytes this way include it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HORALUX_X86_ROADS 1
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define HORALUX_NEON_ROAD 1
#endif

namespace horalux {

// The roads a search can take: plain C++ on any processor, SSE2 (the x86-64 baseline), AVX2
// (on x86-64 processors that have it, asked at run time), NEON on arm64.
enum class VectorRoad { Plain, Sse2, Avx2, Neon };

// Whether this build and processor have the road.
[[nodiscard]] bool hasVectorRoad(VectorRoad road) noexcept;
// The fastest road they have.
[[nodiscard]] VectorRoad fastestVectorRoad() noexcept;

// A few bytes at fixed offsets from a place, '?' standing for any byte: "l?d " holds where an
// "l" is followed by any byte, a "d" and a blank.
struct BytePattern {
  static constexpr std::size_t MaxSize = 8;
  template <std::size_t N>
  consteval BytePattern(const char (&text)[N]) noexcept : size(N - 1) {  // NOLINT(*-explicit-*)
    static_assert(N - 1 >= 1 && N - 1 <= MaxSize);
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = text[i];
  }
  // The same from a text known at compile time, such as a marker or a part of one.
  // A text of the wrong size is no constant expression: the build fails there.
  consteval explicit BytePattern(std::string_view text) : size(text.size()) {
    if (text.empty() || text.size() > MaxSize) throw "a pattern holds 1 to 8 bytes";
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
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

namespace byte_patterns {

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

// Compiled for AVX2 function by function (callers ask hasVectorRoad first), so that the rest of
// the program needs no AVX2.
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

}  // namespace byte_patterns

// A search for the patterns by one road, chosen once: a caller that searches often pays for the
// choice of road only once.
using PatternFinder = const char* (*)(const char* from, const char* end) noexcept;

template <BytePattern... Patterns>
[[nodiscard]] PatternFinder patternFinder(VectorRoad road) noexcept {
  switch (road) {
#ifdef HORALUX_X86_ROADS
    case VectorRoad::Avx2: return &byte_patterns::findPatternAvx2<Patterns...>;
    case VectorRoad::Sse2: return &byte_patterns::findPatternSse2<Patterns...>;
#endif
#ifdef HORALUX_NEON_ROAD
    case VectorRoad::Neon: return &byte_patterns::findPatternNeon<Patterns...>;
#endif
    default: break;
  }
  return &byte_patterns::findPatternPlainly<Patterns...>;
}

// The first place in [from, end) where one of the patterns holds whole within [from, end), or
// end; no byte outside [from, end) is read. The road must be one the processor has.
template <BytePattern... Patterns>
[[nodiscard]] const char* findPattern(VectorRoad road, const char* from, const char* end) noexcept {
  return patternFinder<Patterns...>(road)(from, end);
}

}  // namespace horalux
