#include "text/clock.hpp"

#include <algorithm>
#include <ctime>

#include "text/local_time.hpp"

namespace horalux {
namespace {

// Appends value as exactly `width` decimal digits (leading zeros; higher digits cut off).
void appendDigits(std::string& out, int value, int width) {
  const std::size_t end = out.size() + static_cast<std::size_t>(width);
  out.resize(end);
  for (std::size_t i = end; i-- > end - static_cast<std::size_t>(width);) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

ClockReading SystemClock::now() const {
  std::tm local{};
  long nanosecond = 0;
  ClockReading reading;
  if (!readLocalTime(local, nanosecond)) return reading;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  reading.hour = local.tm_hour;
  reading.minute = local.tm_min;
  reading.second = std::min(local.tm_sec, 59);  // a leap second shows as :59
  reading.nanosecond = static_cast<int>(nanosecond);
  return reading;
}

std::string todayText(const ClockReading& reading) {
  std::string text;
  text.reserve(10);
  appendDigits(text, reading.month, 2);
  text += '-';
  appendDigits(text, reading.day, 2);
  text += '-';
  appendDigits(text, reading.year, 4);
  return text;
}

std::string nowText(const ClockReading& reading) {
  int hour = reading.hour;
  int minute = reading.minute;
  int second = reading.second;
  // To the nearest second, a half going up; the carry may turn the day over, the date stays.
  if (reading.nanosecond >= 500'000'000 && ++second == 60) {
    second = 0;
    if (++minute == 60) {
      minute = 0;
      if (++hour == 24) hour = 0;
    }
  }
  std::string text;
  text.reserve(8);
  appendDigits(text, hour, 2);
  text += ':';
  appendDigits(text, minute, 2);
  text += ':';
  appendDigits(text, second, 2);
  return text;
}

}  // namespace horalux
