#pragma once
// The bytes that show the screen model on an ANSI terminal, in UTF-8. The first frame paints
// every cell; later frames send only the cells that changed since the last one.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "console/screen_model.hpp"

namespace horalux {

struct TerminalSize {
  int rows = ScreenRows;
  int columns = ScreenColumns;
};

// The SGR sequence for a colour pair, every attribute explicit: CGA 0-7 (black, blue, green,
// cyan, red, magenta, brown, light grey) as SGR 30-37 in their ANSI order, 8-15 as the bright
// 90-97, blinking as 5, the background's low three bits as 40-47. 14 on 9: "\x1b[0;93;44m".
void appendColours(std::string& out, int foreground, int background);

// Where the piece of frame that holds the byte at `at` ends: a frame is made of escape sequences
// and the UTF-8 bytes of glyphs, and is only ever split between two of them, so that whatever
// else reaches the terminal in between (the reset of a signal) is read as bytes of its own.
// `at` itself when a piece begins there.
[[nodiscard]] std::size_t framePieceEnd(std::string_view frame, std::size_t at) noexcept;

class FrameRenderer {
 public:
  // Appends to out what brings the terminal from the last frame to screen, clipped to size;
  // nothing when nothing shown has changed. Autowrap is off while the cells are drawn, so the
  // bottom-right cell never scrolls the terminal; each frame ends in SGR 0 with the terminal
  // cursor on the model's cursor.
  void render(const ScreenModel& screen, TerminalSize size, std::string& out);
  // Where the terminal cursor shows the model's cursor (1-based row, column), clipped to
  // size.
  [[nodiscard]] static std::pair<int, int> shownCursor(const ScreenModel& screen, TerminalSize size) noexcept;
  // Appends what takes the terminal cursor from the shown cursor to column 1 of the line below
  // the last row the screen uses (scrolling the terminal when that row is its last), so that
  // text written after it covers nothing of the screen: a CR, then an LF a row.
  static void appendMoveBelow(const ScreenModel& screen, TerminalSize size, std::string& out);
  // The next frame paints everything again (after the terminal was given away or resized).
  void invalidate() noexcept { painted_ = false; }
  [[nodiscard]] bool painted() const noexcept { return painted_; }

 private:
  ScreenCells shown_{};
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool painted_ = false;
};

}  // namespace horalux
