#pragma once
#include <array>
#include <string>

#include "text/number.hpp"

namespace horalux {

inline constexpr int HourSlotCount = 25;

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
