/*
 * Finds the first place between two pointers where a marker of the log begins: "CA" or "led at "
 * in one search, "---" in the other, with end as the answer when there is none. Each search has a
 * byte loop and, where the build allows, forms that test 16 or 32 places a step and leave the tail
 * to the byte loop, so every width gives the same place. The width is settled once at start, and
 * the overloads without a width use it.
 */
#include "scan/marker_search.hpp"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The 32-place forms need the target attribute and the processor query of GCC and Clang, and SSE2
// as well, since firstOf is built only with it.
#define HORALUX_WIDE_SEARCH 1
#endif

namespace horalux::scan_rules {

namespace {

constexpr std::string_view CallTime = "led at ";

// The length is tested first, so that memcmp never reads past end: with six bytes left the answer
// is false, whatever they hold.
bool callTimeAt(const char* at, const char* end) noexcept {
  return end - at >= static_cast<std::ptrdiff_t>(CallTime.size()) &&
         std::memcmp(at, CallTime.data(), CallTime.size()) == 0;
}

// Byte by byte, for what is left after the wide steps and where no vector unit is.
const char* callerOrCallTimeSlowly(const char* at, const char* end) noexcept {
  // A marker that end cuts short does not count: a "C" as the last byte, or "led a" before end,
  // gives end.
  for (; at < end; ++at) {
    if (*at == 'C' && end - at >= 2 && at[1] == 'A') return at;
    if (*at == 'l' && callTimeAt(at, end)) return at;
  }
  return end;
}

const char* separatorSlowly(const char* at, const char* end) noexcept {
  for (; end - at >= 3; ++at) {
    if (at[0] == '-' && at[1] == '-' && at[2] == '-') return at;
  }
  return end;
}

#if defined(__SSE2__)
// Of the places whose bits are set in found (bit i for at + i), the first "C" or the first whole
// "led at ", or nullptr. A "C" among them has its "A" behind it; an "l" has its "d " behind it.
const char* firstOf(const char* at, unsigned found, const char* end) noexcept {
  // Each turn clears the lowest set bit, so places are tried from left to right: 10100 in binary
  // tries at + 2, then at + 4. The bit count is undefined for 0, which the loop condition keeps
  // out.
  for (; found != 0; found &= found - 1) {
    const char* place = at + __builtin_ctz(found);
    if (*place == 'C' || callTimeAt(place, end)) return place;
  }
  return nullptr;
}

// Sixteen places a step: a "CA", or an "l" with "d " two places behind it.
const char* callerOrCallTimeNarrow(const char* from, const char* end) noexcept {
  const char* at = from;
  // The load at at + 3 reads up to at + 18, hence 19 bytes at least. The step is still 16, as only
  // the places 0 to 15 are judged; a "C" at 15 finds its "A" at 16, so no marker is lost between
  // two steps.
  for (; end - at >= 16 + 3; at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2));
    const __m128i blank = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 3));
    const __m128i caller =
        _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('C')), _mm_cmpeq_epi8(next, _mm_set1_epi8('A')));
    // Only a sieve: "lid " passes it as well as "led ", and firstOf then compares the whole text.
    const __m128i callTime =
        _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('l')),
                      _mm_and_si128(_mm_cmpeq_epi8(d, _mm_set1_epi8('d')), _mm_cmpeq_epi8(blank, _mm_set1_epi8(' '))));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(caller, callTime)));
    // When firstOf turns down every candidate, the search goes on with the next 16 places.
    if (found != 0) {
      if (const char* place = firstOf(at, found, end)) return place;
    }
  }
  return callerOrCallTimeSlowly(at, end);
}

const char* separatorNarrow(const char* at, const char* end) noexcept {
  const __m128i dash = _mm_set1_epi8('-');
  for (; end - at >= 16 + 2; at += 16) {
    const __m128i first = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), dash);
    const __m128i second = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), dash);
    const __m128i third = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2)), dash);
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first, _mm_and_si128(second, third))));
    // All three dashes have been compared, so the lowest bit needs no second look: "ab---" sets
    // bit 2 and gives at + 2.
    if (found != 0) return at + __builtin_ctz(found);
  }
  return separatorSlowly(at, end);
}
#endif

#ifdef HORALUX_WIDE_SEARCH
// The same, 32 places a step, where the processor has AVX2.
__attribute__((target("avx2"))) const char* callerOrCallTimeWide(const char* from, const char* end) noexcept {
  const char* at = from;
  // As in the 16-place form: the last load reads up to at + 34, so 35 bytes must be left.
  for (; end - at >= 32 + 3; at += 32) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2));
    const __m256i blank = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 3));
    const __m256i caller = _mm256_and_si256(_mm256_cmpeq_epi8(here, _mm256_set1_epi8('C')),
                                            _mm256_cmpeq_epi8(next, _mm256_set1_epi8('A')));
    const __m256i callTime = _mm256_and_si256(
        _mm256_cmpeq_epi8(here, _mm256_set1_epi8('l')),
        _mm256_and_si256(_mm256_cmpeq_epi8(d, _mm256_set1_epi8('d')), _mm256_cmpeq_epi8(blank, _mm256_set1_epi8(' '))));
    // Place 31 sets the sign bit of the int the mask comes in; as unsigned it is a bit like the
    // others for firstOf.
    const auto found = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(caller, callTime)));
    if (found != 0) {
      if (const char* place = firstOf(at, found, end)) return place;
    }
  }
  return callerOrCallTimeSlowly(at, end);
}

__attribute__((target("avx2"))) const char* separatorWide(const char* at, const char* end) noexcept {
  const __m256i dash = _mm256_set1_epi8('-');
  // Two bytes beyond the 32 places are enough here, the third load ending at at + 33.
  for (; end - at >= 32 + 2; at += 32) {
    const __m256i first = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), dash);
    const __m256i second = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1)), dash);
    const __m256i third = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2)), dash);
    const auto found =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(first, _mm256_and_si256(second, third))));
    if (found != 0) return at + __builtin_ctz(found);
  }
  return separatorSlowly(at, end);
}

// Asked once, before main; the processor's features must be read in first there.
const bool wide = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

SearchWidth widestSearch() noexcept {
#ifdef HORALUX_WIDE_SEARCH
  if (wide) return SearchWidth::ThirtyTwo;
#endif
#if defined(__SSE2__)
  return SearchWidth::Sixteen;
#else
  return SearchWidth::Bytes;
#endif
}

// Must stay below wide: variables of one file are initialized in the order they are defined, and
// above it this would read wide as false and settle for 16 places.
const SearchWidth widest = widestSearch();

}  // namespace

// The comparison holds only while the widths are declared in ascending order.
bool hasSearchWidth(SearchWidth width) noexcept { return width <= widest; }

// The width is taken as given: ThirtyTwo on a processor without AVX2 would run instructions it
// lacks, so hasSearchWidth has to be asked first. A width this build has no form for falls to the
// byte loop.
const char* findCallerOrCallTime(SearchWidth width, const char* from, const char* end) noexcept {
  switch (width) {
#ifdef HORALUX_WIDE_SEARCH
    case SearchWidth::ThirtyTwo: return callerOrCallTimeWide(from, end);
#endif
#if defined(__SSE2__)
    case SearchWidth::Sixteen: return callerOrCallTimeNarrow(from, end);
#endif
    default: return callerOrCallTimeSlowly(from, end);
  }
}

const char* findSeparatorMarker(SearchWidth width, const char* from, const char* end) noexcept {
  switch (width) {
#ifdef HORALUX_WIDE_SEARCH
    case SearchWidth::ThirtyTwo: return separatorWide(from, end);
#endif
#if defined(__SSE2__)
    case SearchWidth::Sixteen: return separatorNarrow(from, end);
#endif
    default: return separatorSlowly(from, end);
  }
}

const char* findCallerOrCallTime(const char* from, const char* end) noexcept {
  return findCallerOrCallTime(widest, from, end);
}

const char* findSeparatorMarker(const char* from, const char* end) noexcept {
  return findSeparatorMarker(widest, from, end);
}

}  // namespace horalux::scan_rules
