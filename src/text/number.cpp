#include "text/number.hpp"

#include <cfloat>
#include <cmath>

namespace horalux {

Result<Whole> roundHalfEven(Wide x) noexcept {
  // rint rounds in the current mode, which the program never changes from round-to-nearest-even;
  // NaN and infinities fall out of range below. Unlike nearbyint it need not save and restore the
  // floating-point environment (the inexact flag is never looked at), so it compiles to a single
  // instruction: this runs for every call counted in the caller log.
  const Wide nearest = std::rint(x);
  if (!(nearest >= -32768.0L && nearest <= 32767.0L)) return fail(FailureKind::Overflow);
  return static_cast<Whole>(nearest);
}

Real floorValue(Wide x) noexcept {
  // The result must be a whole Real not above x. Rounding floor(x) to a Real could go up (for
  // instance 16777219 becomes 16777220), so take the greatest Real not above x first: every Real
  // from 2^23 up is whole, and the floor of a smaller Real is exact.
  if (std::isnan(x)) return static_cast<Real>(x);
  if (x >= static_cast<Wide>(FLT_MAX)) return FLT_MAX;
  if (x < -static_cast<Wide>(FLT_MAX)) return -HUGE_VALF;
  Real below = static_cast<Real>(x);
  if (static_cast<Wide>(below) > x) below = std::nextafter(below, -HUGE_VALF);
  return std::floor(below);
}

Result<Real> storeReal(Wide x) noexcept {
  // Rounding to nearest keeps a value finite as long as it lies below FLT_MAX plus half a unit in
  // its last place; at exactly that half the tie goes to the even neighbour, which is infinity.
  // Both bounds are exact in long double.
  const Wide maxFloat = FLT_MAX;
  const Wide limit = maxFloat + std::ldexp(1.0L, FLT_MAX_EXP - FLT_MANT_DIG - 1);
  const Wide magnitude = std::fabs(x);
  if (!(magnitude < limit)) return fail(FailureKind::Overflow);
  if (magnitude > maxFloat) return std::signbit(x) ? -FLT_MAX : FLT_MAX;
  return static_cast<Real>(x);
}

Result<Wide> divide(Wide a, Wide b) noexcept {
  if (b == 0.0L) return fail(a == 0.0L ? FailureKind::Overflow : FailureKind::DivisionByZero);
  return a / b;
}

}  // namespace horalux
