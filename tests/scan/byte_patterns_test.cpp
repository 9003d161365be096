// Every variant's searches against the plain variant's, from every start to every end over texts
// thick with pieces of the patterns.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scan/byte_patterns.hpp"

namespace horalux {
namespace {

// Pairs a search with its name for failure messages. The member pointer lets one entry select the
// same search from any variant's table.
struct Search {
  const char* name;
  PatternFinder PatternSearches::*finder;
};
// The order matters: the plain variant's test picks these entries by index.
constexpr Search Searches[] = {{"caller or call time", &PatternSearches::callerOrCallTime},
                               {"separator marker", &PatternSearches::separatorMarker},
                               {"CR", &PatternSearches::cr}};

// The result points into the caller's text, so two results compare only when both searches ran
// over the same string. A result equal to the stretch's end means nothing was found.
const char* find(SearchVariant variant, const Search& search, const std::string& text, std::size_t from,
                 std::size_t end) {
  return (patternSearches(variant).*search.finder)(text.data() + from, text.data() + end);
}

TEST(BytePatterns, EveryVariantFindsWhatThePlainOneFinds) {
  const std::vector<std::string> pieces = {"CA", "C", "A", "CALLER", "led at ", "l d a", "lxdxa", "ld a", "l",
                                           "d",  "a", " ", "--",     "---",     "-",     "\r",    "\r\n"};
  // The fixed seed repeats the same texts and strides on each run, so a failure can be reproduced.
  std::mt19937 random(4711);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    while (text.size() < 200) {
      // About one draw in three adds a piece, the others 1 to 9 dots, so patterns land at shifting
      // offsets.
      text += random() % 3 == 0 ? pieces[random() % pieces.size()] : std::string(1 + random() % 9, '.');
    }
    for (const SearchVariant variant : {SearchVariant::Sse2, SearchVariant::Avx2, SearchVariant::Neon}) {
      if (!hasSearchVariant(variant)) continue;
      // Random strides vary where a stretch starts and how long it is. The first end equals the
      // start, so empty stretches are searched too.
      for (std::size_t from = 0; from <= text.size(); from += 1 + random() % 3) {
        for (std::size_t end = from; end <= text.size(); end += 1 + random() % 5) {
          for (const Search& search : Searches) {
            // Compares the pointers themselves, not the characters they point to: both variants
            // must stop at the same position.
            ASSERT_EQ(find(variant, search, text, from, end), find(SearchVariant::Plain, search, text, from, end))
                << search.name << " by variant " << static_cast<int>(variant) << " from " << from << " end " << end
                << " in " << text;
          }
        }
      }
    }
  }
}

TEST(BytePatterns, ThePlainVariantReadsPatternsWholeWithinTheStretch) {
  // Offsets from 0: "CA" at 2, "lxdxa" at 5, "l?d?" at 11, "--" at 16, "---" at 19, CR at 22.
  const std::string text = "xxCAxlxdxaxl?d?x--x---\r";
  const Search& callerOrCallTime = Searches[0];
  const Search& separator = Searches[1];
  EXPECT_EQ(find(SearchVariant::Plain, callerOrCallTime, text, 0, text.size()), text.data() + 2);
  // Starting at 3 leaves the "C" outside, and "A" alone is no match.
  EXPECT_EQ(find(SearchVariant::Plain, callerOrCallTime, text, 3, text.size()), text.data() + 5);
  // "l?d?" with no "a" after it is no call time.
  EXPECT_EQ(find(SearchVariant::Plain, callerOrCallTime, text, 6, text.size()), text.data() + text.size());
  // The two dashes at 16 are one short of a marker.
  EXPECT_EQ(find(SearchVariant::Plain, separator, text, 0, text.size()), text.data() + 19);
  EXPECT_EQ(find(SearchVariant::Plain, Searches[2], text, 0, text.size()), text.data() + 22);
  // A pattern cut by the stretch's end does not hold.
  EXPECT_EQ(find(SearchVariant::Plain, separator, text, 0, 21), text.data() + 21);
  // The "C" at 2 lies inside, its "A" at 3 just past the end.
  EXPECT_EQ(find(SearchVariant::Plain, callerOrCallTime, text, 0, 3), text.data() + 3);
  // "lxdx" fills 5 to 8; the closing "a" at 9 is outside.
  EXPECT_EQ(find(SearchVariant::Plain, callerOrCallTime, text, 4, 9), text.data() + 9);
}

// The plain variant must be present everywhere, since the comparison above uses it as its
// reference.
TEST(BytePatterns, TheFastestVariantIsOneTheProcessorHas) {
  EXPECT_TRUE(hasSearchVariant(SearchVariant::Plain));
  EXPECT_TRUE(hasSearchVariant(fastestSearchVariant()));
}

}  // namespace
}  // namespace horalux
