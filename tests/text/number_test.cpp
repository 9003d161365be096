// Whole numbers from reals, storing a wide value as a Real, and division.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "text/number.hpp"

namespace horalux {
namespace {

constexpr Wide Infinity = std::numeric_limits<Wide>::infinity();
// Half a unit in the last place of FLT_MAX, the point where rounding to a Real reaches infinity.
const Wide HalfUlpAboveMax = static_cast<Wide>(FLT_MAX) + std::ldexp(1.0L, 103);

TEST(RoundHalfEven, NearestWholeNumberWithHalvesToEven) {
  struct Case {
    Wide x;
    Whole expected;
  };
  const Case cases[] = {
      {0.5L, 0},    {1.5L, 2},      {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2},       {12.5L, 12},         {37.5L, 38},
      {2.4999L, 2}, {-2.5001L, -3}, {0.0L, 0}, {-0.0L, 0}, {32767.4L, 32767}, {-32768.5L, -32768}, {-32767.5L, -32768},
  };
  for (const auto& c : cases) {
    const auto result = roundHalfEven(c.x);
    ASSERT_TRUE(result.has_value()) << c.x;
    EXPECT_EQ(*result, c.expected) << c.x;
  }
}

TEST(RoundHalfEven, OverflowOutsideSixteenBits) {
  const Wide cases[] = {32767.5L, 32768.0L, -32768.51L, -32769.0L,
                        1e30L,    Infinity, -Infinity,  std::numeric_limits<Wide>::quiet_NaN()};
  for (Wide x : cases) {
    const auto result = roundHalfEven(x);
    ASSERT_FALSE(result.has_value()) << x;
    EXPECT_EQ(result.error().message(), "Overflow") << x;
  }
}

TEST(FloorValue, GreatestWholeRealNotAbove) {
  struct Case {
    Wide x;
    Real expected;
  };
  const Case cases[] = {
      {2.7L, 2.0F},
      {-0.5L, -1.0F},  // a centring half that is negative goes down
      {-2.5L, -3.0F},
      {3.0L, 3.0F},
      {-0.0L, 0.0F},
      // Reals are two apart here: 16777219 itself would round up to 16777220.
      {16777219.0L, 16777218.0F},
      {-16777219.0L, -16777220.0F},
      {1e39L, FLT_MAX},  // no range limit, no failure
  };
  for (const auto& c : cases) EXPECT_EQ(floorValue(c.x), c.expected) << c.x;
}

TEST(StoreReal, NearestRealWithTiesToEven) {
  struct Case {
    Wide x;
    Real expected;
  };
  const Case cases[] = {
      {0.1L, 0.1F},
      {16777217.0L, 16777216.0F},  // tie between 16777216 and 16777218: the even one
      {16777219.0L, 16777220.0F},
      {-16777217.0L, -16777216.0F},
      {static_cast<Wide>(FLT_MAX), FLT_MAX},
      {std::nextafter(HalfUlpAboveMax, 0.0L), FLT_MAX},  // above FLT_MAX yet rounds down to it
      {-std::nextafter(HalfUlpAboveMax, 0.0L), -FLT_MAX},
      {1e-50L, 0.0F},
  };
  for (const auto& c : cases) {
    const auto result = storeReal(c.x);
    ASSERT_TRUE(result.has_value()) << c.x;
    EXPECT_EQ(*result, c.expected) << c.x;
  }
}

TEST(StoreReal, OverflowWhenTheRoundedValueIsNotFinite) {
  const Wide cases[] = {HalfUlpAboveMax, -HalfUlpAboveMax, 1e39L,
                        Infinity,        -Infinity,        std::numeric_limits<Wide>::quiet_NaN()};
  for (Wide x : cases) {
    const auto result = storeReal(x);
    ASSERT_FALSE(result.has_value()) << x;
    EXPECT_EQ(result.error().message(), "Overflow") << x;
  }
}

TEST(Divide, QuotientAndZeroDivisors) {
  EXPECT_EQ(divide(1.0L, 3.0L).value(), 1.0L / 3.0L);  // not rounded to a Real
  EXPECT_EQ(divide(0.0L, 5.0L).value(), 0.0L);

  EXPECT_EQ(divide(7.0L, 0.0L).error().message(), "Division by zero");
  EXPECT_EQ(divide(-7.0L, -0.0L).error().message(), "Division by zero");
  EXPECT_EQ(divide(0.0L, 0.0L).error().message(), "Overflow");
}

}  // namespace
}  // namespace horalux
