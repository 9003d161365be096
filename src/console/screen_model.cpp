#include "console/screen_model.hpp"

#include <algorithm>

namespace horalux {

void ScreenModel::clearScreen() noexcept {
  for (auto& row : cells_) row.fill(blank());
  row_ = 1;
  column_ = 1;
  pastEnd_ = false;
}

int ScreenModel::lastUsedRow() const noexcept {
  // A blank shows nothing in any foreground; 00h shows as a blank too.
  const auto shows = [](const Cell& cell) {
    return (cell.character != ' ' && cell.character != 0) || (cell.background & 7) != 0;
  };
  for (int row = ScreenRows; row >= 1; --row) {
    if (std::ranges::any_of(cells_[static_cast<std::size_t>(row - 1)], shows)) return row;
  }
  return 0;
}

void ScreenModel::moveCursor(int row, int column) noexcept {
  row_ = std::clamp(row, 1, ScreenRows);
  column_ = std::clamp(column, 1, ScreenColumns);
  pastEnd_ = false;
}

void ScreenModel::setColours(int foreground, int background) noexcept {
  foreground_ = static_cast<std::uint8_t>(std::clamp(foreground, 0, 31));
  background_ = static_cast<std::uint8_t>(std::clamp(background, 0, 15));
}

void ScreenModel::showText(std::string_view text) noexcept {
  if (text.empty()) return;
  const std::size_t columnsLeft = pastEnd_ ? 0 : static_cast<std::size_t>(ScreenColumns - column_ + 1);
  if (text.size() > columnsLeft && (column_ != 1 || pastEnd_)) newLine();
  if (text.size() <= columnsLeft) {
    // The whole text on this row, the common case (the progress line once a record): the cells in
    // one loop, the cursor after them, or past the end of the row when the text reaches it.
    Cell* cell = &cells_[row_ - 1][column_ - 1];
    for (const char c : text) *cell++ = Cell{static_cast<std::uint8_t>(c), foreground_, background_};
    column_ += static_cast<int>(text.size());
    if (column_ > ScreenColumns) {
      column_ = ScreenColumns;
      pastEnd_ = true;
    }
    return;
  }
  for (const char c : text) putCharacter(static_cast<unsigned char>(c));
}

void ScreenModel::showLine(std::string_view text) noexcept {
  showText(text);
  newLine();
}

void ScreenModel::showBlanks(int count) noexcept {
  for (int i = 0; i < count; ++i) putCharacter(' ');
}

void ScreenModel::newLine() noexcept {
  pastEnd_ = false;
  column_ = 1;
  if (row_ == ScrollAreaBottom) {
    scrollUp();
  } else if (row_ < ScrollAreaBottom) {
    ++row_;
  }
  // Row 25 lies outside the scroll area: a new line there stays on it.
}

void ScreenModel::putCharacter(unsigned char character) noexcept {
  if (pastEnd_) newLine();
  cells_[row_ - 1][column_ - 1] = Cell{character, foreground_, background_};
  if (column_ == ScreenColumns) {
    pastEnd_ = true;
  } else {
    ++column_;
  }
}

void ScreenModel::eraseBack() noexcept {
  if (pastEnd_) {
    pastEnd_ = false;
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = ScreenColumns;
  } else {
    return;
  }
  cells_[row_ - 1][column_ - 1] = blank();
}

std::string ScreenModel::rowText(int row) const {
  std::string text;
  text.reserve(ScreenColumns);
  for (const Cell& c : cells_[row - 1]) text.push_back(static_cast<char>(c.character));
  return text;
}

void ScreenModel::scrollUp() noexcept {
  std::move(cells_.begin() + 1, cells_.begin() + ScrollAreaBottom, cells_.begin());
  cells_[ScrollAreaBottom - 1].fill(blank());
}

}  // namespace horalux
