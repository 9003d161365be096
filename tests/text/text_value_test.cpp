// The number at the start of a text.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "text/text_value.hpp"

namespace horalux {
namespace {

struct ValueCase {
  std::string text;
  double expected;
};

void expectValues(const std::vector<ValueCase>& cases) {
  for (const auto& c : cases) {
    const auto result = textValue(c.text);
    ASSERT_TRUE(result.has_value()) << '"' << c.text << "\" failed: " << result.error().message();
    EXPECT_EQ(*result, c.expected) << '"' << c.text << '"';
  }
}

TEST(TextValue, DecimalNumbers) {
  expectValues({
      {"1234", 1234},
      {"  07", 7},
      {"09:30", 9},
      {" 12ab", 12},
      {"1.5E3", 1500},
      {"2d-2", 0.02},
      {"2D+2", 200},
      {"-3", -3},
      {"+4.25", 4.25},
      {".5", 0.5},
      {"1.2.3", 1.2},
      {"1,000", 1},
      {"1e", 1},  // an exponent letter without digits counts as exponent 0
      {"1E+", 1},
      {"1E-2.5", 0.01},
      {"-12.5e1x", -125},
      {"--5", 0},  // one sign only
  });
}

TEST(TextValue, NoDigitsGiveZero) {
  expectValues({{"", 0}, {"abc", 0}, {".", 0}, {"-", 0}, {"   ", 0}, {"E5", 0}, {"+.e", 0}});
}

TEST(TextValue, BlanksInFrontAndInside) {
  expectValues({
      {"  -12.5E1x", -125},
      {"1 000", 1000},
      {"1 2", 12},
      {"- 5", -5},
      {"\t\n 5", 5},
      {"1\r2", 12},  // a CR is passed over inside the number
      {"1 . 5 E 1", 15},
      {"\r\n7", 7},  // the CR begins the number, which then passes over it
  });
}

TEST(TextValue, HexadecimalAndOctal) {
  expectValues({
      {"&H1F", 31},        {"&h1f", 31},
      {"&HFFFF", -1},  // below 65536: a 16-bit pattern
      {"&H8000", -32768},  {"&H7FFF", 32767},
      {"&H10000", 65536},  // from 65536 on: a 32-bit pattern
      {"&HFFFFFFFF", -1},  {"&H7FFFFFFF", 2147483647},
      {"&H1FFFFFFFF", -1},  // beyond 32 bits the low 32 bits are kept
      {"&O17", 15},        {"&o17", 15},
      {"&17", 15},         {"&18", 1},
      {"&H1G", 1},         {"&", 0},
      {"&H", 0},           {"&9", 0},
      {"&H 1F", 0},  // no blanks inside
      {"  &H10", 16},      {"&HFFFF%", -1},
  });
}

TEST(TextValue, TypeLettersThatFit) {
  expectValues({
      {"12%", 12},
      {"-32768%", -32768},
      {"32767%", 32767},
      {"1.5!", 1.5},
      {"1E2#", 100},
      {"40000&", 40000},
      {"-2147483648&", -2147483648.0},
      {"&H10000&", 65536},
  });
}

TEST(TextValue, TypeMismatch) {
  for (const std::string text :
       {"1.5%", "1E2%", "40000%", "32768%", "-32769%", "0.0%", "1.5&", "1D3&", "2147483648&", "&H10000%"}) {
    const auto result = textValue(text);
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_EQ(result.error().message(), "Type mismatch") << text;
  }
}

TEST(TextValue, Overflow) {
  for (const std::string text : {"1E309", "-1E309", "1.8E308", "1E99999999999999999999", "99999999999999999999E290"}) {
    const auto result = textValue(text);
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_EQ(result.error().message(), "Overflow") << text;
  }
}

TEST(TextValue, NearestDoubleOfTheDigitsRead) {
  expectValues({
      {"0.1", 0.1},
      {"1.7976931348623157E308", DBL_MAX},
      {"4.9406564584124654E-324", 4.9406564584124654E-324},  // the smallest subnormal
      {"1E-400", 0},
      {"-1D-99999", 0},
      {"123456789012345678", 123456789012345678.0},
      {"0.000000000000000000123456789012345678", 1.23456789012345678e-19},
  });
}

TEST(TextValue, OnlyEighteenSignificantDigitsCount) {
  // 2^60 + 128 lies halfway between two doubles; the 19th digit 5 would push the value above
  // that half, but it only moves the point, so the lower double stays.
  expectValues({
      {"1152921504606847105", 1152921504606846976.0},
      {"1152921504606847105.9", 1152921504606846976.0},
      {"0000001152921504606847105", 1152921504606846976.0},  // leading zeros are not significant
      {"11529215046068471059e-1", 1152921504606846976.0},
      {"1152921504606847110", 1152921504606847232.0},  // the 18th digit above the half
  });
}

TEST(TextValue, ExaminesAtMost255BytesAfterTheLeadingBlanks) {
  const std::string zeros254(254, '0');
  expectValues({
      {zeros254 + "7", 7},
      {"   " + zeros254 + "7", 7},
      {zeros254 + "07", 0},
      {std::string(200, '1') + "E1", 111111111111111111e183},  // 18 digits, 182 more shift
  });
}

}  // namespace
}  // namespace horalux
