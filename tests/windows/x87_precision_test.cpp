// Each thread that does long double arithmetic sets 64-bit precision first: a thread Windows
// starts rounds to 53 bits, where 1 + 2^-60 would be 1. wine starts threads at 64 bits already,
// so under wine this shows that the setting keeps the precision; on Windows it also shows the
// fault it mends.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "win32/x87_precision.hpp"

namespace horalux {
namespace {

bool keepsSixtyFourBits() {
  volatile long double tiny = std::ldexp(1.0L, -60);
  volatile long double sum = 1.0L + tiny;
  return sum != 1.0L;
}

TEST(X87Precision, EveryThreadGetsSixtyFourBits) {
  useExtendedPrecision();
  EXPECT_TRUE(keepsSixtyFourBits());
  bool inThread = false;
  std::thread worker([&inThread] {
    useExtendedPrecision();
    inThread = keepsSixtyFourBits();
  });
  worker.join();
  EXPECT_TRUE(inThread);
}

}  // namespace
}  // namespace horalux
