#pragma once
// Date and time of day from an injected clock; the real one is the host's local time.
#include <string>

namespace horalux {

struct ClockReading {
  int year = 1980;
  int month = 1;       // 1..12
  int day = 1;         // 1..31
  int hour = 0;        // 0..23
  int minute = 0;      // 0..59
  int second = 0;      // 0..59
  int nanosecond = 0;  // 0..999'999'999
};

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual ClockReading now() const = 0;
};

// The host's local time.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] ClockReading now() const override;
};

// mm-dd-yyyy
[[nodiscard]] std::string todayText(const ClockReading& reading);
// hh:mm:ss, rounded to the nearest second (a half goes up); 23:59:59.5 gives 00:00:00.
[[nodiscard]] std::string nowText(const ClockReading& reading);

}  // namespace horalux
