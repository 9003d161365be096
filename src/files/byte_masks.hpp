#pragma once
// Which bytes of a stretch equal each byte of a small set, as one 64-bit mask for each 64-byte word
// of it: the vector unit compares a word at a time, and the masks let a reader of the stretch step
// from one byte of interest to the next with bit operations instead of looking at every byte.
#include <array>
#include <cstddef>
#include <cstdint>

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

// For each word w of [from, from + size), 64 bytes from from + 64 w: bit i of masks[w][k] is set
// when byte from[64 w + i] equals set[k]. The bits of a last, partial word's missing bytes are
// clear. masks holds (size + 63) / 64 entries; no byte outside the stretch is read. Made for sets
// of 1 to 6 bytes.
template <std::size_t Count>
void markBytes(VectorRoad road, const ByteSet<Count>& set, const char* from, std::size_t size,
               WordMasks<Count>* masks) noexcept;

}  // namespace horalux
