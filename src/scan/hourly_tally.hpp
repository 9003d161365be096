#pragma once
#include <array>
#include <string>

#include "text/number.hpp"

namespace horalux {

// Slots 0 to 23 are the hours of the day, which the chart shows; slot 24 counts a call at
// hour 24, which a log may hold and the chart leaves out.
inline constexpr int HourSlotCount = 25;
inline constexpr int HoursShown = 24;

struct HourlyTally {
  std::array<Real, HourSlotCount> callsByHour{};
  Real firstCaller = 0;
  Real lastCaller = 0;
  std::string logStartTime;
  std::string logStartDate;
  std::string scanTime;  // hh:mm:ss
  std::string scanDate;  // mm-dd-yy
};

}  // namespace horalux
