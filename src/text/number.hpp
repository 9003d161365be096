#pragma once
// The number model: every stored value is a single-precision Real; arithmetic between steps runs
// in long double (64-bit significand) and is rounded to Real only when stored.
#include <cstdint>

#include "failure/run_failure.hpp"

namespace horalux {

using Real = float;
using Wide = long double;
using Whole = std::int16_t;

// The whole number nearest to x, an exact half going to the even neighbour; "Overflow" outside
// -32768..32767.
[[nodiscard]] Result<Whole> roundHalfEven(Wide x) noexcept;

// The greatest whole number not greater than x, as a Real. Never fails.
[[nodiscard]] Real floorValue(Wide x) noexcept;

// Stores a wide value as a Real (nearest, ties to even); "Overflow" above the single range.
[[nodiscard]] Result<Real> storeReal(Wide x) noexcept;

// a / b in wide arithmetic: "Division by zero" for a nonzero a over zero, "Overflow" for 0 / 0.
[[nodiscard]] Result<Wide> divide(Wide a, Wide b) noexcept;

}  // namespace horalux
