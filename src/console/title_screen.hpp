#pragma once
#include <string_view>

#include "console/text_console.hpp"
#include "text/number.hpp"

namespace horalux {

void showTitle(TextConsole& console);
void centreOnScreen(TextConsole& console, int row, std::string_view text);
// Row 11: "Caller : " and the caller number's printNumberText; the cursor ends on row 12.
void showCallerLine(TextConsole& console, Real caller);
void showLogMissing(TextConsole& console, std::string_view workDirectory);

}  // namespace horalux
