#pragma once
// A clock that always reads 9:30:00 on 3 January 1997, and counts how often it was read.
#include "text/clock.hpp"

namespace horalux::testing {

class FixedClock final : public Clock {
 public:
  [[nodiscard]] ClockReading now() const override {
    ++readings;
    return {.year = 1997, .month = 1, .day = 3, .hour = 9, .minute = 30, .second = 0, .nanosecond = 0};
  }
  mutable int readings = 0;
};

}  // namespace horalux::testing
