// Numbers as texts: numberText, printNumberText, usingTwoDigits.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "text/number_text.hpp"

namespace horalux {
namespace {

// One row for either function's table. The expected text carries the sign position, a blank or a
// minus, and also names the row when a check fails.
struct TextCase {
  Real x;
  std::string expected;
};

TEST(NumberText, FixedAndExponentialForms) {
  // At most seven significant digits are kept and trailing zeros dropped. The fixed form holds
  // while those digits need no more than seven places on either side of the point: .0000001 fits,
  // but 0.00000015 would need eight decimals and turns to 1.5E-07, just as 0.01234567 does.
  const TextCase cases[] = {
      {0.0F, " 0"},
      {-0.0F, " 0"},
      {7.0F, " 7"},
      {-3.0F, "-3"},
      {1234.0F, " 1234"},
      {1200000.0F, " 1200000"},
      {9999999.0F, " 9999999"},
      {10000000.0F, " 1E+07"},
      {12345678.0F, " 1.234568E+07"},
      {16777217.0F, " 1.677722E+07"},  // the single holds 16777216
      {-12345678.0F, "-1.234568E+07"},
      {99999992.0F, " 9.999999E+07"},
      {0.5F, " .5"},
      {-0.25F, "-.25"},
      {1.0F / 3.0F, " .3333333"},
      {2.0F / 3.0F, " .6666667"},
      {123.4567F, " 123.4567"},
      {0.1234567F, " .1234567"},
      {0.0000001F, " .0000001"},
      {0.00000015F, " 1.5E-07"},
      {0.01234567F, " 1.234567E-02"},
      {0.01F, " .01"},  // 0.00999999977... rounds up through all its nines
      {99999.9921875F, " 99999.99"},
      {999999.9375F, " 999999.9"},
      {1e-10F, " 1E-10"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_TRUE_MIN, " 1.401298E-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.x), c.expected) << c.expected;
}

TEST(NumberText, WholeNumbersAreTheirDigitsBelowTenMillion) {
  // The last value tried is 9999100. Whole numbers up to 16777216 are exact in a single, so the
  // casts below change no digit.
  for (int n = 0; n <= 9'999'999; n += 99'991) {
    // Kept in a variable, not prefixed to a temporary: g++ 12 at -O3 warns in error (-Wrestrict) on that.
    const std::string digits = std::to_string(n);
    EXPECT_EQ(numberText(static_cast<Real>(n)), " " + digits);
    // An int has no negative zero, so n = 0 expects the blank here too.
    EXPECT_EQ(numberText(static_cast<Real>(-n)), (n == 0 ? " " : "-") + digits);
  }
}

TEST(NumberText, PrintNumberTextAddsOneBlank) {
  EXPECT_EQ(printNumberText(1234.0F), " 1234 ");
  EXPECT_EQ(printNumberText(-3.0F), "-3 ");
  EXPECT_EQ(printNumberText(0.5F), " .5 ");
  EXPECT_EQ(printNumberText(10000000.0F), " 1E+07 ");
}

TEST(UsingTwoDigits, FieldOfTwoPositions) {
  // The minus sign takes one of the two positions. Rounding comes before the fit is judged: 99.5
  // becomes 100, which is too wide and is written whole behind a %.
  const TextCase cases[] =
      {
          {0.0F, " 0"},     {-0.0F, " 0"},          {5.0F, " 5"},           {15.0F, "15"},
          {99.0F, "99"},    {100.0F, "%100"},       {999999.0F, "%999999"}, {-1.0F, "-1"},
          {-10.0F, "%-10"}, {-99999.0F, "%-99999"}, {2.5F, " 3"},  // halves go away from zero
          {-2.5F, "-3"},    {0.5F, " 1"},           {-0.5F, "-1"},          {0.4F, " 0"},
          {-0.4F, "-0"},  // negative, so the sign stays after rounding to 0
          {0.05F, " 0"},    {9.5F, "10"},           {99.5F, "%100"},        {12.49F, "12"},
      };
  for (const auto& c : cases) EXPECT_EQ(usingTwoDigits(c.x), c.expected) << c.expected;
}

TEST(UsingTwoDigits, BeyondSixPositionsAnExponentialForm) {
  // The sign counts here too: -99999 fills six positions and stays fixed, -100000 needs seven.
  // 999999.5 gets its seventh digit by rounding.
  const TextCase cases[] = {
      {1000000.0F, "%1E+06"}, {1234567.0F, "%1.234567E+06"}, {-100000.0F, "%-1E+05"},
      {999999.5F, "%1E+06"},  {FLT_MAX, "%3.402823E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(usingTwoDigits(c.x), c.expected) << c.expected;
}

}  // namespace
}  // namespace horalux
