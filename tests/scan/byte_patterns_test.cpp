// Every road's pattern search against the plain one, from every start to every end over texts
// thick with pieces of the patterns (the scan's own among them).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scan/byte_patterns.hpp"

namespace horalux {
namespace {

TEST(BytePatterns, EveryRoadFindsWhatThePlainOneFinds) {
  const std::vector<std::string> pieces = {"CA", "C", "A",  "led at ", "l d ", "ld ", "l",
                                           "d",  " ", "--", "---",     "-",    "\r",  "\r\n"};
  std::mt19937 random(4711);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    while (text.size() < 200) {
      text += random() % 3 == 0 ? pieces[random() % pieces.size()] : std::string(1 + random() % 9, '.');
    }
    const char* const base = text.data();
    for (const VectorRoad road : {VectorRoad::Sse2, VectorRoad::Avx2, VectorRoad::Neon}) {
      if (!hasVectorRoad(road)) continue;
      for (std::size_t from = 0; from <= text.size(); from += 1 + random() % 3) {
        for (std::size_t end = from; end <= text.size(); end += 1 + random() % 5) {
          ASSERT_EQ((findPattern<"CA", "l?d ">(road, base + from, base + end)),
                    (findPattern<"CA", "l?d ">(VectorRoad::Plain, base + from, base + end)))
              << "road " << static_cast<int>(road) << " from " << from << " end " << end << " in " << text;
          ASSERT_EQ((findPattern<"CA", "l?d?a">(road, base + from, base + end)),
                    (findPattern<"CA", "l?d?a">(VectorRoad::Plain, base + from, base + end)))
              << "road " << static_cast<int>(road) << " from " << from << " end " << end << " in " << text;
          ASSERT_EQ(findPattern<"\r">(road, base + from, base + end),
                    findPattern<"\r">(VectorRoad::Plain, base + from, base + end))
              << "road " << static_cast<int>(road) << " from " << from << " end " << end << " in " << text;
          ASSERT_EQ(findPattern<"---">(road, base + from, base + end),
                    findPattern<"---">(VectorRoad::Plain, base + from, base + end))
              << "road " << static_cast<int>(road) << " from " << from << " end " << end << " in " << text;
        }
      }
    }
  }
}

TEST(BytePatterns, ThePlainRoadReadsPatternsWholeWithinTheStretch) {
  const std::string text = "xxCAxl d xl?d x--x---";
  const char* const base = text.data();
  EXPECT_EQ((findPattern<"CA", "l?d ">(VectorRoad::Plain, base, base + text.size())), base + 2);
  EXPECT_EQ((findPattern<"CA", "l?d ">(VectorRoad::Plain, base + 3, base + text.size())), base + 5);
  EXPECT_EQ((findPattern<"CA", "l?d ">(VectorRoad::Plain, base + 6, base + text.size())), base + 10);
  EXPECT_EQ(findPattern<"---">(VectorRoad::Plain, base, base + text.size()), base + 18);
  // A pattern cut by the stretch's end does not hold.
  EXPECT_EQ(findPattern<"---">(VectorRoad::Plain, base, base + text.size() - 1), base + text.size() - 1);
  EXPECT_EQ((findPattern<"CA", "l?d ">(VectorRoad::Plain, base, base + 3)), base + 3);
}

TEST(BytePatterns, TheFastestRoadIsOneTheProcessorHas) {
  EXPECT_TRUE(hasVectorRoad(VectorRoad::Plain));
  EXPECT_TRUE(hasVectorRoad(fastestVectorRoad()));
}

}  // namespace
}  // namespace horalux
