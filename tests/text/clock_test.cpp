// Date and time texts, and the host clock.
#include <gtest/gtest.h>

#include <ctime>

#include "text/clock.hpp"

namespace horalux {
namespace {

// The date is fixed, so the cases below differ only in their time of day.
ClockReading at(int hour, int minute, int second, int nanosecond) {
  return ClockReading{
      .year = 1997, .month = 3, .day = 21, .hour = hour, .minute = minute, .second = second, .nanosecond = nanosecond};
}

TEST(ClockTexts, TodayTextIsMonthDayYear) {
  EXPECT_EQ(todayText(at(12, 0, 0, 0)), "03-21-1997");
  EXPECT_EQ(todayText(ClockReading{.year = 2031, .month = 12, .day = 5}), "12-05-2031");
  EXPECT_EQ(todayText(ClockReading{.year = 987, .month = 1, .day = 31}), "01-31-0987");
}

TEST(ClockTexts, NowTextRoundsToTheNearestSecond) {
  struct Case {
    ClockReading reading;
    const char* expected;
  };
  // Rounding up can carry through every field: 10:14:59.6 becomes second 60, hence 10:15:00, and
  // 23:59:59.5 carries through minute and hour.
  const Case cases[] = {
      {at(12, 0, 0, 490'000'000), "12:00:00"},
      {at(12, 0, 0, 499'999'999), "12:00:00"},
      {at(12, 0, 0, 500'000'000), "12:00:01"},  // a half goes up
      {at(9, 5, 7, 0), "09:05:07"},
      {at(0, 0, 0, 0), "00:00:00"},
      {at(10, 14, 59, 600'000'000), "10:15:00"},
      {at(10, 59, 59, 500'000'000), "11:00:00"},
      {at(23, 59, 59, 500'000'000), "00:00:00"},  // 23 turns over to 00
      {at(23, 59, 58, 999'999'999), "23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(nowText(c.reading), c.expected) << c.expected;
}

TEST(ClockTexts, NowTextLeavesTheDateAlone) {
  // The time rounds up past midnight while the date stays on the 21st, so the two texts together
  // name a moment almost a day back.
  const ClockReading lastMoment = at(23, 59, 59, 750'000'000);
  EXPECT_EQ(nowText(lastMoment), "00:00:00");
  EXPECT_EQ(todayText(lastMoment), "03-21-1997");
}

TEST(SystemClock, ReadsTheHostsLocalTime) {
  // The reading is taken between two calls of std::time, so it can be checked without knowing the
  // time.
  const std::time_t before = std::time(nullptr);
  const ClockReading reading = SystemClock{}.now();
  const std::time_t after = std::time(nullptr);

  EXPECT_GE(reading.nanosecond, 0);
  EXPECT_LT(reading.nanosecond, 1'000'000'000);
  std::tm fields{};
  fields.tm_sec = reading.second;
  fields.tm_min = reading.minute;
  fields.tm_hour = reading.hour;
  fields.tm_mday = reading.day;
  // std::tm counts months from 0 and years from 1900: March 1997 is 2 and 97.
  fields.tm_mon = reading.month - 1;
  fields.tm_year = reading.year - 1900;
  // With -1 mktime itself finds out whether summer time applies; a fixed 0 could shift the result
  // by an hour.
  fields.tm_isdst = -1;
  const std::time_t seen = std::mktime(&fields);
  EXPECT_GE(seen, before - 1);
  EXPECT_LE(seen, after + 1);
}

}  // namespace
}  // namespace horalux
