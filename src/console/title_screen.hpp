#pragma once
#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "text/number.hpp"
#include "text/number_text.hpp"

namespace horalux {

// The box is drawn in CP437: C9 ╔, BB ╗, C8 ╚, BC ╝, CD ═, BA ║.
inline constexpr int TitleBoxInnerWidth = 74;
[[nodiscard]] std::string_view titleBoxTop() noexcept;
[[nodiscard]] std::string_view titleBoxSide() noexcept;
[[nodiscard]] std::string_view titleBoxBottom() noexcept;

inline constexpr std::string_view TitleLine = "Horalux";
inline constexpr std::string_view ProductLine = "For SpitFire v3.40";
inline constexpr std::string_view CreditLine = "Written by: Orrin Vastelby";
inline constexpr std::string_view ContactLine =
    "Quillmoor Lantern \xFE 9:713/27 \xFE 555-0147 \xFE 2400/9600/14400 bps";

inline constexpr std::string_view ProgressLabel = "Caller : ";
inline constexpr std::string_view LogMissingOpening = "Sorry, the Callers.Log file is not in '";
inline constexpr std::string_view LogMissingClosing = "' Directory.";

void showTitle(TextConsole& console);
void centreOnScreen(TextConsole& console, int row, std::string_view text);
// Row 11: "Caller : " and the caller number's printNumberText, one whole update; the cursor ends
// on row 12.
void showCallerLine(TextConsole& console, Real caller);
// Whether showing later's line right after earlier's leaves the row as showing both in turn
// would: its number, written at the same place, covers every cell the earlier one wrote.
[[nodiscard]] inline bool callerLineCovers(Real later, Real earlier) noexcept {
  return numberTextSurelyAsLong(later, earlier);
}
void showLogMissing(TextConsole& console, std::string_view workDirectory);
// The missing-log message as one line of text, for standard output when there is no screen. (The
// screen writes its three parts one by one: each that does not fit the row moves to the next,
// so no single text serves both.)
[[nodiscard]] std::string logMissingLine(std::string_view workDirectory);

}  // namespace horalux
