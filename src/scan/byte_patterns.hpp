#pragma once
// The vector module: the first place in a stretch of bytes where one of a few short byte patterns
// holds, 16 or 32 places a step by SSE2, AVX2 (asked for at run time) or NEON, or byte by byte
// in plain C++. One loop serves every variant (byte_patterns_loop.hpp); each variant is compiled
// in a source of its own with its own instruction set (byte_patterns_sse2.cpp,
// byte_patterns_avx2.cpp with -mavx2, byte_patterns_neon.cpp; the plain variant in
// byte_patterns.cpp), and a caller reaches it through a table of pointers, so that no code of one
// variant can stand in for another's.
#include <array>
#include <cstddef>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HORALUX_X86_VARIANTS 1
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#define HORALUX_NEON_VARIANT 1
#endif

namespace horalux {

// The variants a search can take: plain C++ on any processor, SSE2 (the x86-64 baseline), AVX2
// (on x86-64 processors that have it, asked at run time), NEON on arm64.
enum class SearchVariant { Plain, Sse2, Avx2, Neon };

// Whether this build and processor have the variant.
[[nodiscard]] bool hasSearchVariant(SearchVariant variant) noexcept;
// The fastest variant they have.
[[nodiscard]] SearchVariant fastestSearchVariant() noexcept;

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

  std::array<char, MaxSize> bytes{};
  std::size_t size;
};

// A search by one variant: the first place in [from, end) where one of its patterns holds whole
// within [from, end), or end. No byte outside [from, end) is read.
using PatternFinder = const char* (*)(const char* from, const char* end) noexcept;

// The scan's searches, their patterns made from its markers at compile time
// (byte_patterns_loop.hpp): while seeking, the "CA" a caller line begins with or the "l?d?a" of
// "led at "; while awaiting, the separator's "---"; and the CR that may end a line.
struct PatternSearches {
  PatternFinder callerOrCallTime;
  PatternFinder separatorMarker;
  PatternFinder cr;
};

// The searches by one variant, which must be one the processor has; held by the variant's source
// as a constant. A caller that searches often looks the variant up once.
[[nodiscard]] const PatternSearches& patternSearches(SearchVariant variant) noexcept;

}  // namespace horalux
