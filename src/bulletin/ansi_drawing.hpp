#pragma once
// What an 80-column ANSI terminal draws for a coloured bulletin's bytes, cell by cell: the web
// page shows the .CLR as callers see it. Pure: no I/O.
#include <cstdint>
#include <string_view>
#include <vector>

namespace horalux {

inline constexpr int DrawingColumns = 80;

struct DrawnCell {
  unsigned char character = ' ';  // the code page 437 byte
  // The colours of the PC's text mode: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
  // 6 brown, 7 light grey; the foreground's 8 to 15 are their bright forms.
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(const DrawnCell&, const DrawnCell&) = default;
};

// The rows from the top of the screen down to the last one drawn in, each as far as anything was
// drawn in it. CR goes to the row's start, LF down a row (the screen grows as needed, nothing
// scrolls away), FF clears the screen, and a character after column 80 goes on at the start of
// the next row. ESC [ ... m sets the colours as ANSI.SYS does (0 resets, 1 bright, 22 not
// bright, 30-37 and 39 foreground, 40-47 and 49 background; other numbers change nothing); any
// other ESC sequence is dropped, and so is a lone ESC. Every other byte, controls too, is drawn
// as its code page 437 glyph.
[[nodiscard]] std::vector<std::vector<DrawnCell>> drawAnsi(std::string_view bytes);

}  // namespace horalux
