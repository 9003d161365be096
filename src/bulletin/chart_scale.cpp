/*
 * Turns the hourly counts into whole percentages and a chart height, in two passes because each
 * share needs the finished total.
 */
#include "bulletin/chart_scale.hpp"

#include <algorithm>

namespace horalux {

Result<ChartScale> scaleChart(const HourlyTally& tally) {
  ChartScale scale;
  for (std::size_t hour = 0; hour < scale.hourPercent.size(); ++hour) {
    const auto total = storeReal(static_cast<Wide>(scale.totalCalls) + tally.callsByHour[hour]);
    if (!total) return std::unexpected(total.error());
    scale.totalCalls = *total;
  }

  Real highest = 0;
  for (std::size_t hour = 0; hour < scale.hourPercent.size(); ++hour) {
    // The product stays wide until the division; with no call at all this is 0 / 0, "Overflow".
    const auto share = divide(static_cast<Wide>(tally.callsByHour[hour]) * 100, scale.totalCalls);
    if (!share) return std::unexpected(share.error());
    // Each share is rounded on its own, so the sum may miss 100: three hours with one call each
    // give 33 + 33 + 33 = 99.
    const auto percent = roundHalfEven(*share);
    if (!percent) return std::unexpected(percent.error());
    scale.hourPercent[hour] = *percent;
    if (scale.hourPercent[hour] >= highest) highest = scale.hourPercent[hour];
  }
  // Only the height is capped; hourPercent keeps the full values.
  scale.chartHeight = std::min(highest, static_cast<Real>(ChartHeightCap));
  return scale;
}

}  // namespace horalux
