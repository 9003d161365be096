#pragma once
#include <string_view>

#include "text/run_failure.hpp"

namespace horalux {

// The number written at the start of t, as a double: blanks, TABs and LFs skipped in front,
// &H / &O whole numbers, blanks inside a decimal number, D / E exponents, 18 significant digits,
// the type letters ! # % &. Fails with "Type mismatch" or "Overflow".
[[nodiscard]] Result<double> textValue(std::string_view t) noexcept;

}  // namespace horalux
