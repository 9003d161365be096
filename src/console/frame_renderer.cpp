#include "console/frame_renderer.hpp"

#include <algorithm>
#include <charconv>

#include "text/cp437.hpp"

namespace horalux {

namespace {

void appendNumber(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void appendCursorMove(std::string& out, int row, int column) {
  out += "\x1b[";
  appendNumber(out, row);
  out += ';';
  appendNumber(out, column);
  out += 'H';
}

// CGA numbers its colours blue, green, red from the low bit; SGR numbers them red, green, blue.
constexpr int SgrOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view AutowrapOff = "\x1b[?7l";
constexpr std::string_view AutowrapOn = "\x1b[?7h";
constexpr std::string_view ResetColours = "\x1b[0m";

// The end of the piece that begins at `at`: a control sequence (ESC [, parameters, a final byte
// from @ to ~), another escape (ESC and one byte), a glyph's lead byte and its continuation
// bytes, or a single byte.
std::size_t pieceAfter(std::string_view frame, std::size_t at) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(frame[i]); };
  std::size_t end = at + 1;
  if (byte(at) == 0x1B) {
    if (end < frame.size() && frame[end] == '[') {
      for (++end; end < frame.size() && (byte(end) < 0x40 || byte(end) > 0x7E); ++end) {
      }
    }
    return std::min(end + 1, frame.size());
  }
  if (byte(at) >= 0xC0) {
    while (end < frame.size() && (byte(end) & 0xC0) == 0x80) ++end;
  }
  return end;
}

}  // namespace

std::size_t framePieceEnd(std::string_view frame, std::size_t at) noexcept {
  std::size_t start = 0;
  while (start < at) {
    const std::size_t end = pieceAfter(frame, start);
    if (end > at) return end;
    start = end;
  }
  return at;
}

void appendColours(std::string& out, int foreground, int background) {
  out += "\x1b[0;";
  if (foreground >= 16) {
    out += "5;";
    foreground -= 16;
  }
  appendNumber(out, (foreground < 8 ? 30 : 90) + SgrOfCga[foreground & 7]);
  out += ';';
  appendNumber(out, 40 + SgrOfCga[background & 7]);
  out += 'm';
}

std::pair<int, int> FrameRenderer::shownCursor(const ScreenModel& screen, TerminalSize size) noexcept {
  // Past the end of row 80 the cursor shows on column 80.
  return {std::min(screen.cursorRow(), std::clamp(size.rows, 1, ScreenRows)),
          std::min(screen.cursorColumn(), std::clamp(size.columns, 1, ScreenColumns))};
}

void FrameRenderer::appendMoveBelow(const ScreenModel& screen, TerminalSize size, std::string& out) {
  const int lastShown = std::min(screen.lastUsedRow(), std::clamp(size.rows, 1, ScreenRows));
  const int cursorRow = shownCursor(screen, size).first;
  out += '\r';
  // A cursor already below every used row stays on its row.
  out.append(static_cast<std::size_t>(std::max(lastShown + 1 - cursorRow, 0)), '\n');
}

void FrameRenderer::render(const ScreenModel& screen, TerminalSize size, std::string& out) {
  const int rows = std::clamp(size.rows, 0, ScreenRows);
  const int columns = std::clamp(size.columns, 0, ScreenColumns);
  const bool full = !painted_;
  const auto [cursorRow, cursorColumn] = shownCursor(screen, size);

  const auto& cells = screen.cells();
  bool any = full || cursorRow != cursorRow_ || cursorColumn != cursorColumn_;
  for (int r = 0; r < rows && !any; ++r) {
    any = !std::equal(cells[r].begin(), cells[r].begin() + columns, shown_[r].begin());
  }
  if (!any) return;

  out += AutowrapOff;
  int atRow = -1, atColumn = -1;  // where the terminal cursor is, 0-based; -1 unknown
  int foreground = -1, background = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Cell& cell = cells[r][c];
      if (!full && cell == shown_[r][c]) continue;
      if (atRow != r || atColumn != c) appendCursorMove(out, r + 1, c + 1);
      if (cell.foreground != foreground || (cell.background & 7) != background) {
        foreground = cell.foreground;
        background = cell.background & 7;
        appendColours(out, foreground, background);
      }
      out += cp437GlyphUtf8(cell.character);
      atRow = r;
      // With autowrap off the cursor stays on the last column after writing there.
      atColumn = c + 1 < columns ? c + 1 : -1;
    }
  }
  out += ResetColours;
  appendCursorMove(out, cursorRow, cursorColumn);
  out += AutowrapOn;

  shown_ = cells;
  cursorRow_ = cursorRow;
  cursorColumn_ = cursorColumn;
  painted_ = true;
}

}  // namespace horalux
