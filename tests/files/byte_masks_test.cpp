// Every road of the byte masks this build and processor have, against the plain road, from every
// offset in a word and at every width up to a few words, over bytes thick with the set's bytes.
#include "files/byte_masks.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace horalux {
namespace {

constexpr VectorRoad Roads[] = {VectorRoad::Sse2, VectorRoad::Avx2, VectorRoad::Neon};

template <std::size_t Count>
void expectRoadsAsPlain(const ByteSet<Count>& set, const std::string& bytes) {
  for (const VectorRoad road : Roads) {
    if (!hasVectorRoad(road)) continue;
    for (std::size_t offset = 0; offset < MaskWordSize; ++offset) {
      for (std::size_t size = 0; offset + size <= bytes.size(); ++size) {
        const std::size_t words = (size + MaskWordSize - 1) / MaskWordSize;
        // One entry more than the stretch needs, to see that nothing is written past it.
        std::vector<WordMasks<Count>> plain(words + 1), fast(words + 1);
        plain.back().fill(7);
        fast.back().fill(7);
        markBytes(VectorRoad::Plain, set, bytes.data() + offset, size, plain.data());
        markBytes(road, set, bytes.data() + offset, size, fast.data());
        ASSERT_EQ(plain, fast) << "road " << static_cast<int>(road) << " offset " << offset << " size " << size;
      }
    }
  }
}

TEST(ByteMasks, EveryRoadAsThePlainOne) {
  std::mt19937 random(64);
  const std::string pieces = std::string("\r\n\r\n-C-ld \x1a\xff\x80", 14) + '\0';
  std::string bytes;
  for (int i = 0; i < 4 * 64 + 9; ++i) {
    bytes += random() % 2 == 0 ? pieces[random() % pieces.size()] : static_cast<char>(random());
  }
  expectRoadsAsPlain(ByteSet<1>{'\r'}, bytes);
  expectRoadsAsPlain(ByteSet<2>{'\0', '\x1a'}, bytes);
  expectRoadsAsPlain(ByteSet<6>{'\r', '\n', '-', 'C', 'l', '\xff'}, bytes);
}

TEST(ByteMasks, BitsInTheOrderOfTheBytes) {
  std::string bytes(130, '.');
  for (const std::size_t at : {0, 1, 31, 32, 63, 64, 100, 129}) bytes[at] = '-';
  for (const VectorRoad road : {VectorRoad::Plain, VectorRoad::Sse2, VectorRoad::Avx2, VectorRoad::Neon}) {
    if (!hasVectorRoad(road)) continue;
    WordMasks<1> masks[3];
    markBytes(road, ByteSet<1>{'-'}, bytes.data(), bytes.size(), masks);
    EXPECT_EQ(masks[0][0], 1ULL | 1ULL << 1 | 1ULL << 31 | 1ULL << 32 | 1ULL << 63) << static_cast<int>(road);
    EXPECT_EQ(masks[1][0], 1ULL | 1ULL << 36) << static_cast<int>(road);
    EXPECT_EQ(masks[2][0], 1ULL << 1) << static_cast<int>(road);
  }
  EXPECT_TRUE(hasVectorRoad(fastestVectorRoad()));
}

}  // namespace
}  // namespace horalux
