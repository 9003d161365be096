// Every variant's searches against the plain variant's, from every start to every end over texts
// thick with pieces of the patterns.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scan/byte_patterns.hpp"

namespace horalux {
namespace {

struct Search {
  const char* name;
  PatternFinder PatternSearches::*finder;
};
constexpr Search Searches[] = {{"caller or call time", &PatternSearches::callerOrCallTime},
                               {"separator marker", &PatternSearches::separatorMarker},
                               {"CR", &PatternSearches::cr}};

const char* find(VectorRoad road, const Search& search, const std::string& text, std::size_t from, std::size_t end) {
  return (patternSearches(road).*search.finder)(text.data() + from, text.data() + end);
}

TEST(BytePatterns, EveryRoadFindsWhatThePlainOneFinds) {
  const std::vector<std::string> pieces = {"CA", "C", "A", "CALLER", "led at ", "l d a", "lxdxa", "ld a", "l",
                                           "d",  "a", " ", "--",     "---",     "-",     "\r",    "\r\n"};
  std::mt19937 random(4711);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    while (text.size() < 200) {
      text += random() % 3 == 0 ? pieces[random() % pieces.size()] : std::string(1 + random() % 9, '.');
    }
    for (const VectorRoad road : {VectorRoad::Sse2, VectorRoad::Avx2, VectorRoad::Neon}) {
      if (!hasVectorRoad(road)) continue;
      for (std::size_t from = 0; from <= text.size(); from += 1 + random() % 3) {
        for (std::size_t end = from; end <= text.size(); end += 1 + random() % 5) {
          for (const Search& search : Searches) {
            ASSERT_EQ(find(road, search, text, from, end), find(VectorRoad::Plain, search, text, from, end))
                << search.name << " by road " << static_cast<int>(road) << " from " << from << " end " << end << " in "
                << text;
          }
        }
      }
    }
  }
}

TEST(BytePatterns, ThePlainRoadReadsPatternsWholeWithinTheStretch) {
  const std::string text = "xxCAxlxdxaxl?d?x--x---\r";
  const Search& callerOrCallTime = Searches[0];
  const Search& separator = Searches[1];
  EXPECT_EQ(find(VectorRoad::Plain, callerOrCallTime, text, 0, text.size()), text.data() + 2);
  EXPECT_EQ(find(VectorRoad::Plain, callerOrCallTime, text, 3, text.size()), text.data() + 5);
  // "l?d?" with no "a" after it is no call time.
  EXPECT_EQ(find(VectorRoad::Plain, callerOrCallTime, text, 6, text.size()), text.data() + text.size());
  EXPECT_EQ(find(VectorRoad::Plain, separator, text, 0, text.size()), text.data() + 19);
  EXPECT_EQ(find(VectorRoad::Plain, Searches[2], text, 0, text.size()), text.data() + 22);
  // A pattern cut by the stretch's end does not hold.
  EXPECT_EQ(find(VectorRoad::Plain, separator, text, 0, 21), text.data() + 21);
  EXPECT_EQ(find(VectorRoad::Plain, callerOrCallTime, text, 0, 3), text.data() + 3);
  EXPECT_EQ(find(VectorRoad::Plain, callerOrCallTime, text, 4, 9), text.data() + 9);
}

TEST(BytePatterns, TheFastestRoadIsOneTheProcessorHas) {
  EXPECT_TRUE(hasVectorRoad(VectorRoad::Plain));
  EXPECT_TRUE(hasVectorRoad(fastestVectorRoad()));
}

}  // namespace
}  // namespace horalux
