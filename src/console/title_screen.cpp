/*
 * Draws the title box, the caller progress line and the missing-log message through the
 * TextConsole. The box is laid down first and the texts are then written over its inside.
 * Positions are fixed rows, so the caller line overwrites itself on each call.
 */
#include "console/title_screen.hpp"

#include <array>

#include "text/number_text.hpp"
#include "text/text_ops.hpp"

namespace horalux {

namespace {

// 74 + 4 = 78 characters, which fit an 80-column row, so each box line takes exactly one row.
constexpr int BoxLineLength = TitleBoxInnerWidth + 4;

// A blank, the left corner or side, 74 fillers, the right corner or side, a blank.
constexpr std::array<char, BoxLineLength> boxLine(char left, char fill, char right) {
  std::array<char, BoxLineLength> line{};
  line.fill(fill);
  line.front() = ' ';
  line[1] = left;
  line[BoxLineLength - 2] = right;
  line.back() = ' ';
  return line;
}

constexpr auto BoxTop = boxLine('\xC9', '\xCD', '\xBB');
constexpr auto BoxSide = boxLine('\xBA', ' ', '\xBA');
constexpr auto BoxBottom = boxLine('\xC8', '\xCD', '\xBC');

constexpr int BoxForeground = 14;  // yellow
// Only the low three bits show: 9 & 7 = 1.
constexpr int BoxBackground = 9;   // shows as blue
constexpr int TextForeground = 7;  // light grey
constexpr int TextBackground = 0;  // black

constexpr int ProgressRow = 11;
constexpr int LogMissingRow = 12;

}  // namespace

std::string_view titleBoxTop() noexcept { return {BoxTop.data(), BoxTop.size()}; }
std::string_view titleBoxSide() noexcept { return {BoxSide.data(), BoxSide.size()}; }
std::string_view titleBoxBottom() noexcept { return {BoxBottom.data(), BoxBottom.size()}; }

void showTitle(TextConsole& console) {
  // Cleared before the box colours are set, because blanks take the current colours and the whole
  // screen would turn blue.
  console.clearScreen();
  console.setColours(BoxForeground, BoxBackground);
  console.moveCursor(1, 1);
  console.showLine(titleBoxTop());
  // The top is on row 1, the sides on rows 2 to 8 and the bottom on row 9, so the texts on rows 2,
  // 4, 6 and 8 lie inside.
  for (int i = 0; i < 7; ++i) console.showLine(titleBoxSide());
  console.showLine(titleBoxBottom());
  centreOnScreen(console, 2, TitleLine);
  centreOnScreen(console, 4, ProductLine);
  centreOnScreen(console, 6, CreditLine);
  centreOnScreen(console, 8, ContactLine);
  console.setColours(TextForeground, TextBackground);
}

void centreOnScreen(TextConsole& console, int row, std::string_view text) {
  // Column 3 is the first cell inside the box, after the outer blank and the left side. Cells to
  // the right of the text are not touched, so the right side at column 77 stays.
  console.moveCursor(row, 3);
  // One more than the inner width: an odd-length text stands half a column right.
  if (const int blanks = centringBlanks(TitleBoxInnerWidth + 1, text.size()); blanks > 0) console.showBlanks(blanks);
  console.showLine(text);
}

void showCallerLine(TextConsole& console, Real caller) {
  // The row is not cleared first: the number starts at column 10 after the nine-character label,
  // and a shorter one leaves the end of a longer one standing. callerLineCovers() tells when that
  // cannot happen.
  console.moveCursor(ProgressRow, 1);
  console.showText(ProgressLabel);
  console.showLine(printNumberText(caller));
  console.updateEnded();
}

void showLogMissing(TextConsole& console, std::string_view workDirectory) {
  console.clearScreen();
  console.moveCursor(LogMissingRow, 1);
  console.showText(LogMissingOpening);
  console.showText(workDirectory);
  console.showLine(LogMissingClosing);
}

std::string logMissingLine(std::string_view workDirectory) {
  std::string line(LogMissingOpening);
  line += workDirectory;
  line += LogMissingClosing;
  return line;
}

}  // namespace horalux
