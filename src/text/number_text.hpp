#pragma once
#include <string>

#include "text/number.hpp"

namespace horalux {

// The number with its sign position in front: " 1234", "-3", " 1.234568E+07", " .5".
[[nodiscard]] std::string numberText(Real x);
// Whole numbers of smaller magnitude are written by numberText as their sign position and digits.
inline constexpr Real PlainWholeLimit = 1e7F;
// Whether numberText(x) is at least as long as numberText(than), decided without forming either for
// the usual case: both whole, from 0 below PlainWholeLimit, x not the smaller. False otherwise,
// which says nothing either way.
[[nodiscard]] inline bool numberTextSurelyAsLong(Real x, Real than) noexcept {
  const auto plainWhole = [](Real v) {
    return v >= 0 && v < PlainWholeLimit && static_cast<Real>(static_cast<int>(v)) == v;
  };
  return x >= than && plainWhole(x) && plainWhole(than);
}
// numberText followed by one blank.
[[nodiscard]] std::string printNumberText(Real x);
// The number in a field of two positions: " 5", "15", "%100", "-1".
[[nodiscard]] std::string usingTwoDigits(Real x);

}  // namespace horalux
