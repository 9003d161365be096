#pragma once
// The byte search's one loop, for every variant, and the lanes of each instruction set it runs on.
// Only the variants' own sources include this header (byte_patterns.cpp, byte_patterns_sse2.cpp,
// byte_patterns_avx2.cpp, byte_patterns_neon.cpp), each compiled for its own instruction set.
// Everything compiled from here has internal linkage (an unnamed namespace, templates
// instantiated on its own types, pattern bytes read as constants rather than through
// std::array's operator[]), and it calls no inline function of another header: the linker keeps
// one copy of an inline function, whichever source it came from, and a copy compiled with
// -mavx2 would then run on any processor.
// tests/vector_variants_apart.sh checks the objects.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "scan/byte_patterns.hpp"
#include "scan/record_rules.hpp"

#if defined(HORALUX_X86_VARIANTS)
#include <immintrin.h>
#endif
#if defined(HORALUX_NEON_VARIANT)
#include <arm_neon.h>
#endif

namespace horalux::byte_patterns {

// Each variant's searches, a constant in its own source.
extern const PatternSearches plainSearches;
#ifdef HORALUX_X86_VARIANTS
extern const PatternSearches sse2Searches;
extern const PatternSearches avx2Searches;
#endif
#ifdef HORALUX_NEON_VARIANT
extern const PatternSearches neonSearches;
#endif

namespace {

// A variant's lanes: Width places a step, each compare of a byte in all of them at once;
// places() gives BitsPerPlace bits a place, the lowest bits for the first. Narrower, where a
// variant has one, takes the steps too short for this one before the bytes left are searched one by one.
template <class L>
concept Lanes = requires(const char* at, typename L::Vector vector) {
  requires L::Width >= 2 && (L::BitsPerPlace * L::Width) <= 64;
  { L::ones() } noexcept -> std::same_as<typename L::Vector>;
  { L::load(at) } noexcept -> std::same_as<typename L::Vector>;
  { L::splat('a') } noexcept -> std::same_as<typename L::Vector>;
  { L::equal(vector, vector) } noexcept -> std::same_as<typename L::Vector>;
  { L::both(vector, vector) } noexcept -> std::same_as<typename L::Vector>;
  { L::either(vector, vector) } noexcept -> std::same_as<typename L::Vector>;
  { L::places(vector) } noexcept -> std::same_as<std::uint64_t>;
};

// Byte by byte: the plain variant, on any processor, and every other variant's last few places.
struct NoLanes {};

template <BytePattern... Patterns>
constexpr std::size_t PatternLength = std::max({Patterns.size...});

// One byte of a pattern, a template argument so that it is read at compile time; '?' holds for
// any byte.
template <char Pattern>
[[gnu::always_inline]] inline bool byteHolds(char byte) noexcept {
  if constexpr (Pattern == '?') {
    return true;
  } else {
    return byte == Pattern;
  }
}

// Whether the pattern holds at at; all its bytes are before the stretch's end.
template <BytePattern Pattern, std::size_t... Offsets>
[[gnu::always_inline]] inline bool holdsAt(const char* at, std::index_sequence<Offsets...> /*offsets*/) noexcept {
  return (byteHolds<Pattern.bytes[Offsets]>(at[Offsets]) && ...);
}

template <BytePattern... Patterns>
const char* findByteByByte(const char* at, const char* end) noexcept {
  for (; at < end; ++at) {
    const auto size = static_cast<std::size_t>(end - at);
    if (((Patterns.size <= size && holdsAt<Patterns>(at, std::make_index_sequence<Patterns.size>())) || ...)) {
      return at;
    }
  }
  return end;
}

// One byte of a pattern compared in every place of a step, and-ed into what the bytes before it
// gave; '?' compares nothing.
template <Lanes L, char Byte, std::size_t Offset>
[[gnu::always_inline]] inline typename L::Vector andByte(typename L::Vector all, const char* at) noexcept {
  if constexpr (Byte == '?') {
    return all;
  } else {
    return L::both(all, L::equal(L::load(at + Offset), L::splat(Byte)));
  }
}

// The places of a step where the pattern holds.
template <Lanes L, BytePattern Pattern, std::size_t... Offsets>
[[gnu::always_inline]] inline typename L::Vector holdsInStep(const char* at,
                                                             std::index_sequence<Offsets...> /*offsets*/) noexcept {
  typename L::Vector all = L::ones();
  ((all = andByte<L, Pattern.bytes[Offsets], Offsets>(all, at)), ...);
  return all;
}

// The places of a step where one of the patterns holds.
template <Lanes L, BytePattern First, BytePattern... Rest>
[[gnu::always_inline]] inline typename L::Vector anyHoldsInStep(const char* at) noexcept {
  typename L::Vector found = holdsInStep<L, First>(at, std::make_index_sequence<First.size>());
  ((found = L::either(found, holdsInStep<L, Rest>(at, std::make_index_sequence<Rest.size>()))), ...);
  return found;
}

// The loop of every variant: steps of the lanes' width while every byte they compare lies before
// end, then the narrower lanes' steps, then byte by byte.
template <class L, BytePattern... Patterns>
const char* findBy(const char* at, const char* end) noexcept {
  if constexpr (std::is_same_v<L, NoLanes>) {
    return findByteByByte<Patterns...>(at, end);
  } else {
    static_assert(Lanes<L>);
    constexpr std::size_t BytesNeeded = L::Width + PatternLength<Patterns...> - 1;
    for (; end - at >= static_cast<std::ptrdiff_t>(BytesNeeded); at += L::Width) {
      if (const std::uint64_t bits = L::places(anyHoldsInStep<L, Patterns...>(at)); bits != 0) {
        return at + static_cast<std::size_t>(__builtin_ctzll(bits)) / L::BitsPerPlace;
      }
    }
    if constexpr (requires { typename L::Narrower; }) {
      return findBy<typename L::Narrower, Patterns...>(at, end);
    } else {
      return findByteByByte<Patterns...>(at, end);
    }
  }
}

#ifdef HORALUX_X86_VARIANTS
// 16 places a step, the x86-64 baseline.
struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr std::size_t Width = 16;
  static constexpr std::size_t BitsPerPlace = 1;
  static Vector ones() noexcept { return _mm_set1_epi8(-1); }
  static Vector load(const char* at) noexcept { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static Vector splat(char byte) noexcept { return _mm_set1_epi8(byte); }
  static Vector equal(Vector a, Vector b) noexcept { return _mm_cmpeq_epi8(a, b); }
  static Vector both(Vector a, Vector b) noexcept { return _mm_and_si128(a, b); }
  static Vector either(Vector a, Vector b) noexcept { return _mm_or_si128(a, b); }
  static std::uint64_t places(Vector found) noexcept { return static_cast<std::uint32_t>(_mm_movemask_epi8(found)); }
};
#endif

#if defined(HORALUX_X86_VARIANTS) && defined(__AVX2__)
// 32 places a step: the places where a rule may act are a few dozen bytes apart, and a longer
// step would mostly be cut short.
struct Avx2Lanes {
  using Vector = __m256i;
  using Narrower = Sse2Lanes;
  static constexpr std::size_t Width = 32;
  static constexpr std::size_t BitsPerPlace = 1;
  static Vector ones() noexcept { return _mm256_set1_epi8(-1); }
  static Vector load(const char* at) noexcept { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
  static Vector splat(char byte) noexcept { return _mm256_set1_epi8(byte); }
  static Vector equal(Vector a, Vector b) noexcept { return _mm256_cmpeq_epi8(a, b); }
  static Vector both(Vector a, Vector b) noexcept { return _mm256_and_si256(a, b); }
  static Vector either(Vector a, Vector b) noexcept { return _mm256_or_si256(a, b); }
  static std::uint64_t places(Vector found) noexcept { return static_cast<std::uint32_t>(_mm256_movemask_epi8(found)); }
};
#endif

#ifdef HORALUX_NEON_VARIANT
// 16 places a step; NEON has no byte mask, and the compares narrowed to four bits a place stand
// for one.
struct NeonLanes {
  using Vector = uint8x16_t;
  static constexpr std::size_t Width = 16;
  static constexpr std::size_t BitsPerPlace = 4;
  static Vector ones() noexcept { return vdupq_n_u8(0xFF); }
  static Vector load(const char* at) noexcept { return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at)); }
  static Vector splat(char byte) noexcept { return vdupq_n_u8(static_cast<std::uint8_t>(byte)); }
  static Vector equal(Vector a, Vector b) noexcept { return vceqq_u8(a, b); }
  static Vector both(Vector a, Vector b) noexcept { return vandq_u8(a, b); }
  static Vector either(Vector a, Vector b) noexcept { return vorrq_u8(a, b); }
  static std::uint64_t places(Vector found) noexcept {
    const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(found), 4);
    return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
  }
};
#endif

// The scan's patterns, from the markers the rules read. A caller line begins with the marker's
// first two bytes; of "led at ", its first, third and fifth bytes are enough to find the few
// places to look at (three compares a step, not five).
constexpr std::size_t CallerPrefix = 2;
constexpr BytePattern CallerStart{scan_rules::CallerMarker.substr(0, CallerPrefix)};
consteval BytePattern callTimeBytes() {
  constexpr std::size_t Size = 5;
  static_assert(scan_rules::CallTimeMarker.size() >= Size);
  char text[Size] = {};
  for (std::size_t i = 0; i < Size; ++i) text[i] = i % 2 == 0 ? scan_rules::CallTimeMarker[i] : '?';
  return BytePattern(std::string_view(text, Size));
}
constexpr BytePattern CallTimeBytes = callTimeBytes();
constexpr BytePattern Separator{scan_rules::SeparatorMarker};
constexpr BytePattern LineEnd{"\r"};

// The scan's searches by one variant's lanes (NoLanes: byte by byte).
template <class L>
consteval PatternSearches searchesBy() noexcept {
  return {&findBy<L, CallerStart, CallTimeBytes>, &findBy<L, Separator>, &findBy<L, LineEnd>};
}

}  // namespace

}  // namespace horalux::byte_patterns
