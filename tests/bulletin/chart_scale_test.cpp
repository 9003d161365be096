/*
 * Checks how call counts become whole percentages and a chart height. Each table case builds a
 * tally from a sparse map of hours, scales it, and compares the total, the non-zero percentages
 * and the height, which is the largest percentage capped at 15. A separate test covers tallies
 * with nothing to scale, which must fail as an overflow.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bulletin/chart_scale.hpp"
#include "support/case_name.hpp"

namespace horalux {
namespace {

// Slots run from 0 to 24; those not named keep the tally's initial value.
HourlyTally tallyOf(const std::map<int, Real>& calls) {
  HourlyTally tally;
  for (const auto& [slot, count] : calls) tally.callsByHour[static_cast<std::size_t>(slot)] = count;
  return tally;
}

// Zero percentages are left out, so an expected map must omit them too: an explicit {5, 0} would
// never match.
std::map<int, Real> shownPercents(const ChartScale& scale) {
  std::map<int, Real> shown;
  for (int hour = 0; hour < 24; ++hour) {
    if (scale.hourPercent[static_cast<std::size_t>(hour)] != 0)
      shown[hour] = scale.hourPercent[static_cast<std::size_t>(hour)];
  }
  return shown;
}

std::map<int, Real> everyHour(Real value, int hours = 24) {
  std::map<int, Real> all;
  for (int hour = 0; hour < hours; ++hour) all[hour] = value;
  return all;
}

// The total covers hours 0 to 23 only, so it can be less than the sum of the calls given.
struct ScaleCase {
  const char* name;
  std::map<int, Real> calls;
  Real totalCalls;
  std::map<int, Real> percents;  // the hours other than 0 %
  Real chartHeight;
};

class ScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleCases, PercentagesAndHeight) {
  const ScaleCase& c = GetParam();
  const auto scale = scaleChart(tallyOf(c.calls));
  // Stops here on failure, as the lines below read the value.
  ASSERT_TRUE(scale.has_value()) << scale.error().message();
  EXPECT_EQ(scale->totalCalls, c.totalCalls);
  EXPECT_EQ(shownPercents(*scale), c.percents);
  EXPECT_EQ(scale->chartHeight, c.chartHeight);
}

// Works on its own copy, and replaces the hour's count if there is one already.
std::map<int, Real> with(std::map<int, Real> calls, int hour, Real count) {
  calls[hour] = count;
  return calls;
}

// Exact halves go to the even neighbour: 1 of 8 is 12.5, giving 12, and 7 of 8 is 87.5, giving 88.
// Percentages need not add up to 100: one call in every hour gives 24 times 4.
INSTANTIATE_TEST_SUITE_P(
    Tallies, ScaleCases,
    ::testing::Values(ScaleCase{"WorkedExample", {{9, 3}, {14, 1}}, 4, {{9, 75}, {14, 25}}, 15},
                      ScaleCase{"OneCallEveryHour", everyHour(1), 24, everyHour(4), 4},
                      ScaleCase{"HalvesGoToEven", {{0, 1}, {1, 7}}, 8, {{0, 12}, {1, 88}}, 15},
                      ScaleCase{"SingleCall", {{5, 1}}, 1, {{5, 100}}, 15},
                      // 0.5, 1.5, 2.5 and 95.5 percent.
                      ScaleCase{
                          "HalvesOfTwoHundred", {{5, 1}, {6, 3}, {7, 5}, {8, 191}}, 200, {{6, 2}, {7, 2}, {8, 96}}, 15},
                      ScaleCase{"Thirds", {{0, 1}, {1, 2}}, 3, {{0, 33}, {1, 67}}, 15},
                      // With 100 calls each count is its own percentage.
                      ScaleCase{"Largest14", with(everyHour(14, 7), 7, 2), 100, with(everyHour(14, 7), 7, 2), 14},
                      ScaleCase{"Largest15", with(everyHour(15, 6), 6, 10), 100, with(everyHour(15, 6), 6, 10), 15},
                      // Only the height is capped, never a percentage.
                      ScaleCase{"Largest16", with(everyHour(16, 6), 6, 4), 100, with(everyHour(16, 6), 6, 4), 15},
                      ScaleCase{"Slot24TakesNoPart", {{3, 1}, {24, 5}}, 1, {{3, 100}}, 15}),
    horalux::testing::CaseName());

TEST(ScaleChart, NoCountedCallIsOverflow) {
  // An empty tally and one with calls in slot 24 alone both leave a total of 0 to divide by.
  for (const auto& calls : {std::map<int, Real>{}, std::map<int, Real>{{24, 3}}}) {
    const auto scale = scaleChart(tallyOf(calls));
    ASSERT_FALSE(scale.has_value());
    EXPECT_EQ(scale.error().kind, FailureKind::Overflow);
  }
}

}  // namespace
}  // namespace horalux
