/*
 * Takes one reading of the system clock in UTC and splits it into whole seconds, which become
 * local time, and the nanoseconds left over.
 */
#include <windows.h>

#include <cstdint>
#include <ctime>

#include "text/local_time.hpp"

namespace horalux {

bool readLocalTime(std::tm& local, long& nanosecond) noexcept {
  // 100-nanosecond steps since 1601-01-01 UTC; the C library's local time takes seconds since 1970.
  constexpr std::uint64_t StepsFrom1601To1970 = 116'444'736'000'000'000ULL;
  FILETIME now{};
  ::GetSystemTimePreciseAsFileTime(&now);
  const std::uint64_t steps = (std::uint64_t{now.dwHighDateTime} << 32U) | now.dwLowDateTime;
  // An earlier time would wrap round in the unsigned subtraction below.
  if (steps < StepsFrom1601To1970) return false;
  const auto since1970 = static_cast<std::time_t>((steps - StepsFrom1601To1970) / 10'000'000ULL);
  if (::localtime_s(&local, &since1970) != 0) return false;
  nanosecond = static_cast<long>((steps % 10'000'000ULL) * 100ULL);
  return true;
}

}  // namespace horalux
