#pragma once
#include <array>
#include <cstdint>
#include <optional>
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
  // What the scan dropped or met that the sysop should hear of; the bulletins show none of it.
  std::uint64_t droppedCallerNumbers = 0;  // caller lines whose number could not be read
  std::uint64_t droppedHours = 0;          // calls whose hour could not be read or has no slot
  bool headerDroppedLineFeed = false;      // the header's field went on past an LF
  // Caller numbers and hours in which the number rule read no digit, which it reads as 0: how
  // many, where the first stands (a file offset inside its line) and, once the scan has counted
  // the lines before it, that line's number (1-based; 0 while unknown).
  std::uint64_t noDigitCallerNumbers = 0;
  std::uint64_t noDigitHours = 0;
  std::optional<std::uint64_t> firstNoDigitCallerAt;
  std::optional<std::uint64_t> firstNoDigitHourAt;
  std::uint64_t firstNoDigitCallerLine = 0;
  std::uint64_t firstNoDigitHourLine = 0;
};

}  // namespace horalux
