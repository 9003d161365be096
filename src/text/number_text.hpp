#pragma once
#include <string>

#include "text/number.hpp"

namespace horalux {

// The number with its sign position in front: " 1234", "-3", " 1.234568E+07", " .5".
[[nodiscard]] std::string numberText(Real x);
// numberText followed by one blank.
[[nodiscard]] std::string printNumberText(Real x);
// The number in a field of two positions: " 5", "15", "%100", "-1".
[[nodiscard]] std::string usingTwoDigits(Real x);

}  // namespace horalux
