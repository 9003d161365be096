#pragma once
// The text screen itself: 80 x 25 cells of a CP437 byte and a colour pair, the cursor and the
// current colours. Pure state, no I/O; the host console shows it, tests read it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_console.hpp"

namespace horalux {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;  // 0..31, 16 and above blinking
  std::uint8_t background = 0;  // 0..15, shown by its low three bits
  friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenRow = std::array<Cell, ScreenColumns>;
using ScreenCells = std::array<ScreenRow, ScreenRows>;

// Rows 1 to 24 scroll; row 25 never does.
inline constexpr int ScrollAreaBottom = 24;

class ScreenModel {
 public:
  void clearScreen() noexcept;
  void moveCursor(int row, int column) noexcept;
  void setColours(int foreground, int background) noexcept;
  void showText(std::string_view text) noexcept;
  void showLine(std::string_view text) noexcept;
  void showBlanks(int count) noexcept;
  void newLine() noexcept;

  // One character at the cursor, moving it on as typing does (no new line first).
  void putCharacter(unsigned char character) noexcept;
  // Backspace: the cell before the cursor becomes a blank and the cursor stands on it.
  void eraseBack() noexcept;

  [[nodiscard]] const Cell& cell(int row, int column) const noexcept { return cells_[row - 1][column - 1]; }
  [[nodiscard]] const ScreenCells& cells() const noexcept { return cells_; }
  // The 80 characters of a row, for tests and diagnostics.
  [[nodiscard]] std::string rowText(int row) const;
  // The lowest row that shows anything (a character other than a blank, or a coloured
  // background); 0 when the screen is blank.
  [[nodiscard]] int lastUsedRow() const noexcept;

  [[nodiscard]] int cursorRow() const noexcept { return row_; }
  [[nodiscard]] int cursorColumn() const noexcept { return column_; }
  // After a character in column 80 the cursor waits past the end of its row: the next
  // character or new line continues at column 1 of the next row.
  [[nodiscard]] bool cursorPastEnd() const noexcept { return pastEnd_; }
  [[nodiscard]] int foreground() const noexcept { return foreground_; }
  [[nodiscard]] int background() const noexcept { return background_; }

 private:
  void scrollUp() noexcept;
  [[nodiscard]] Cell blank() const noexcept { return Cell{' ', foreground_, background_}; }

  ScreenCells cells_{};
  int row_ = 1;
  int column_ = 1;
  bool pastEnd_ = false;
  std::uint8_t foreground_ = 7;
  std::uint8_t background_ = 0;
};

}  // namespace horalux
