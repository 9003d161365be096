// The marker searches at every width the processor has, against a plain reading of what each
// looks for, from every start to every end over texts thick with pieces of the markers.
#include "scan/marker_search.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace horalux::scan_rules {
namespace {

// Checks the marker searches against two byte-by-byte references that return the first match, or
// end when there is none. The test builds random texts, then runs each supported width and the
// reference over the same subranges and compares the returned pointers.
const char* plainCallerOrCallTime(const char* from, const char* end) {
  for (const char* at = from; at < end; ++at) {
    if (end - at >= 2 && std::memcmp(at, "CA", 2) == 0) return at;
    if (end - at >= 7 && std::memcmp(at, "led at ", 7) == 0) return at;
  }
  return end;
}

const char* plainSeparator(const char* from, const char* end) {
  // Testing the remaining length first keeps the compare inside the range; fewer than three bytes,
  // even "--", give end.
  for (const char* at = from; end - at >= 3; ++at) {
    if (std::memcmp(at, "---", 3) == 0) return at;
  }
  return end;
}

TEST(MarkerSearch, EveryWidthFindsWhatThePlainSearchFinds) {
  static const std::vector<std::string> pieces = {"led at ", "led at", "l",    "d ", "ed at ", "C",   "CA", "A", "-",
                                                  "--",      "---",    "\r\n", "x",  "  ",     "lCA", "d",  "le"};
  // The seed is fixed, but the range steps below draw from the same generator, so texts after
  // round 0 also depend on which widths are supported.
  std::mt19937 random(4711);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // The last append starts at 99 bytes at most and adds up to 9, so texts are 100 to 108 bytes
    // long.
    while (text.size() < 100)
      text += random() % 4 == 0 ? pieces[random() % pieces.size()] : std::string(1 + random() % 9, '.');
    const char* const base = text.data();
    for (const SearchWidth width : {SearchWidth::Bytes, SearchWidth::Sixteen, SearchWidth::ThirtyTwo}) {
      if (!hasSearchWidth(width)) continue;
      for (std::size_t from = 0; from <= text.size(); from += 1 + random() % 3) {
        // Starting at from makes the first range empty, where both searches must return end.
        for (std::size_t end = from; end <= text.size(); end += 1 + random() % 5) {
          ASSERT_EQ(findCallerOrCallTime(width, base + from, base + end),
                    plainCallerOrCallTime(base + from, base + end))
              << "width " << static_cast<int>(width) << " round " << round << " from " << from << " end " << end;
          ASSERT_EQ(findSeparatorMarker(width, base + from, base + end), plainSeparator(base + from, base + end))
              << "width " << static_cast<int>(width) << " round " << round << " from " << from << " end " << end;
        }
      }
    }
  }
  EXPECT_TRUE(hasSearchWidth(SearchWidth::Bytes));
}

}  // namespace
}  // namespace horalux::scan_rules
