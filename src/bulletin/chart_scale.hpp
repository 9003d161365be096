#pragma once
#include <array>

#include "failure/run_failure.hpp"
#include "scan/hourly_tally.hpp"

namespace horalux {

inline constexpr int ChartHeightCap = 15;

struct ChartScale {
  Real totalCalls = 0;
  std::array<Real, HoursShown> hourPercent{};
  Real chartHeight = 0;
};

// "Overflow" when the hours 0 to 23 hold no call.
[[nodiscard]] Result<ChartScale> scaleChart(const HourlyTally& tally);

}  // namespace horalux
