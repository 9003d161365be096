#pragma once
// The host's call behind SystemClock, one source a host (local_time_posix.cpp,
// local_time_win32.cpp): the rule that makes a ClockReading of it stays in clock.cpp.
#include <ctime>

namespace horalux {

// The local time now, by the C library's time zone (TZ), and the nanoseconds of its second. False
// when the host cannot tell it.
[[nodiscard]] bool readLocalTime(std::tm& local, long& nanosecond) noexcept;

}  // namespace horalux
