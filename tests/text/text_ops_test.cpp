// Cutting texts into views and joining them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/text_ops.hpp"

namespace horalux {
namespace {

using namespace std::string_view_literals;

// The label names the call in a failure message, since the result alone does not show which cut
// made it.
struct CutCase {
  const char* what;
  Result<std::string_view> result;
  std::string_view expected;
};

TEST(TextOps, CutsAsViewsIntoTheText) {
  const std::string_view abc = "abc";
  // Counts beyond the text are cut down to what is there. midText counts its start from 1, and a
  // start past the end gives an empty text, not an error.
  const CutCase cases[] = {
      {"leftText 2", leftText(abc, 2), "ab"},    {"leftText 0", leftText(abc, 0), ""},
      {"leftText 3", leftText(abc, 3), "abc"},   {"leftText 5", leftText(abc, 5), "abc"},
      {"rightText 2", rightText(abc, 2), "bc"},  {"rightText 0", rightText(abc, 0), ""},
      {"rightText 5", rightText(abc, 5), "abc"}, {"midText 1,2", midText(abc, 1, 2), "ab"},
      {"midText 2,1", midText(abc, 2, 1), "b"},  {"midText 3,5", midText(abc, 3, 5), "c"},
      {"midText 4,2", midText(abc, 4, 2), ""},   {"midText 9,2", midText(abc, 9, 2), ""},
      {"midText 2,0", midText(abc, 2, 0), ""},   {"midText 1,32767", midText(abc, 1, 32767), "abc"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.result.has_value()) << c.what;
    EXPECT_EQ(*c.result, c.expected) << c.what;
    // Non-empty cuts must point into abc itself, not at a copy.
    if (!c.result->empty()) {
      // For midText(abc, 2, 1) the view runs from abc + 1 to abc + 2. Both ends are checked, since
      // a copy elsewhere could hold equal characters.
      EXPECT_GE(c.result->data(), abc.data()) << c.what;
      EXPECT_LE(c.result->data() + c.result->size(), abc.data() + abc.size()) << c.what;
    }
  }
  // Bytes of every value, NUL included, are kept.
  EXPECT_EQ(midText("a\0b"sv, 2, 2).value(), "\0b"sv);
}

TEST(TextOps, IllegalFunctionCall) {
  const std::string_view abc = "abc";
  // Negative counts and starts below 1 fail. The last case shows that the count is checked even
  // when the start lies past the end, where a valid count would give an empty text.
  const Result<std::string_view> cases[] = {
      leftText(abc, -1),   rightText(abc, -1),  midText(abc, 0, 2),
      midText(abc, -5, 2), midText(abc, 1, -1), midText(abc, 4, -1),
  };
  for (const auto& result : cases) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message(), "Illegal function call");
  }
}

TEST(TextOps, JoinTextsUpToTheTextLimit) {
  EXPECT_EQ(joinTexts("C:\\SF\\WORK", "\\callers.log").value(), "C:\\SF\\WORK\\callers.log");
  EXPECT_EQ(joinTexts("", "").value(), "");
  // The sv literals carry their length, so the NUL counts as a character; a plain C string would
  // end at it.
  EXPECT_EQ(joinTexts("a\0"sv, "b"sv).value(), "a\0b"sv);

  // 16384 + 16383 is 32767, the longest text allowed; two halves of 16384 make 32768, one too
  // many.
  const std::string half(16384, 'x');
  EXPECT_EQ(joinTexts(half, std::string(16383, 'y')).value().size(), 32767U);
  const auto tooLong = joinTexts(half, half);
  ASSERT_FALSE(tooLong.has_value());
  EXPECT_EQ(tooLong.error().message(), "Illegal function call");
}

}  // namespace
}  // namespace horalux
