/*
 * Reads the realtime clock once, so the broken-down local time and the nanoseconds describe the
 * same instant.
 */
#include <time.h>

#include "text/local_time.hpp"

namespace horalux {

bool readLocalTime(std::tm& local, long& nanosecond) noexcept {
  timespec ts{};
  if (::clock_gettime(CLOCK_REALTIME, &ts) != 0 || ::localtime_r(&ts.tv_sec, &local) == nullptr) return false;
  nanosecond = ts.tv_nsec;
  return true;
}

}  // namespace horalux
