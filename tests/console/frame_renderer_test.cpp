// What the terminal receives: the whole screen first, then only what changed.
#include <gtest/gtest.h>

#include <string>

#include "console/frame_renderer.hpp"
#include "support/occurrences.hpp"

namespace horalux {
namespace {

using testing::occurrences;

// Compares, byte for byte, what FrameRenderer adds to a string for a given ScreenModel. The
// renderer remembers what it last sent, so the order of calls matters: the first render, or one
// after invalidate, paints the whole screen, and later ones send the differences. A frame that is
// not empty turns automatic wrapping off, writes cells, resets the colours, places the cursor and
// turns wrapping on again. Because render appends, tests clear the string between frames.
// appendMoveBelow is static and works from the screen alone.
TEST(Colours, EveryAttributeIsExplicit) {
  struct Case {
    int foreground, background;
    std::string_view sgr;
  };
  // Foregrounds 8 to 15 use the bright codes 90 to 97, and 16 more adds blinking: 23 is 16 + 7,
  // hence 5;37. Backgrounds keep their low three bits, so 9 becomes 1, blue, sent as 44. The
  // leading 0 clears whatever was set before.
  const Case cases[] = {
      {7, 0, "\x1b[0;37;40m"},   {0, 7, "\x1b[0;30;47m"},    {14, 9, "\x1b[0;93;44m"},
      {1, 4, "\x1b[0;34;41m"},   {3, 6, "\x1b[0;36;43m"},    {8, 15, "\x1b[0;90;47m"},
      {12, 10, "\x1b[0;91;42m"}, {23, 1, "\x1b[0;5;37;44m"}, {31, 8, "\x1b[0;5;97;40m"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendColours(out, c.foreground, c.background);
    EXPECT_EQ(out, c.sgr) << c.foreground << " on " << c.background;
  }
}

TEST(FrameRenderer, FirstFramePaintsEveryCell) {
  ScreenModel screen;
  screen.setColours(14, 9);
  screen.showText("\xC9\xCD");
  screen.moveCursor(12, 1);
  FrameRenderer renderer;
  std::string frame;
  renderer.render(screen, {}, frame);

  EXPECT_TRUE(frame.starts_with("\x1b[?7l\x1b[1;1H\x1b[0;93;44m\xE2\x95\x94\xE2\x95\x90\x1b[0;37;40m"));
  EXPECT_TRUE(frame.ends_with("\x1b[0m\x1b[12;1H\x1b[?7h"));
  // A row begins with its own cursor move. Row 12 has a second one because the cursor comes to
  // rest there.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(occurrences(frame, "\x1b[" + std::to_string(row) + ";1H"), row == 12 ? 2u : 1u);
  // 2000 cells less the two box characters. The sequences contain no blanks, so the blanks counted
  // are all cells.
  EXPECT_EQ(occurrences(frame, " "), 80u * 25 - 2);
  EXPECT_EQ(occurrences(frame, "\x1b[0;"), 2u);  // colours only where they change
}

TEST(FrameRenderer, LaterFramesSendOnlyChangedCells) {
  ScreenModel screen;
  FrameRenderer renderer;
  std::string frame;
  renderer.render(screen, {}, frame);

  frame.clear();
  renderer.render(screen, {}, frame);
  EXPECT_EQ(frame, "");  // nothing changed

  screen.moveCursor(11, 1);
  screen.showLine("Caller :  7 ");
  frame.clear();
  renderer.render(screen, {}, frame);
  // The blanks at columns 7, 9 and 10 already stand on the terminal, so the renderer jumps over
  // them with cursor moves. showLine leaves the cursor at 12;1.
  EXPECT_EQ(frame, "\x1b[?7l\x1b[11;1H\x1b[0;37;40mCaller\x1b[11;8H:\x1b[11;11H7\x1b[0m\x1b[12;1H\x1b[?7h");

  screen.moveCursor(11, 11);
  screen.showText("8");
  frame.clear();
  renderer.render(screen, {}, frame);
  EXPECT_EQ(frame, "\x1b[?7l\x1b[11;11H\x1b[0;37;40m8\x1b[0m\x1b[11;12H\x1b[?7h");

  screen.moveCursor(3, 4);
  frame.clear();
  renderer.render(screen, {}, frame);
  EXPECT_EQ(frame, "\x1b[?7l\x1b[0m\x1b[3;4H\x1b[?7h");  // the cursor alone
}

TEST(FrameRenderer, ControlBytesShowAsGlyphs) {
  ScreenModel screen;
  FrameRenderer renderer;
  std::string frame;
  renderer.render(screen, {}, frame);
  // The length is given because the text contains a zero byte, which would end a plain literal.
  // That byte differs from the blank stored before, so its cell is sent, drawn as a blank.
  screen.showText(std::string_view("\x01\x00\x7F", 3));
  frame.clear();
  renderer.render(screen, {}, frame);
  EXPECT_EQ(frame, "\x1b[?7l\x1b[1;1H\x1b[0;37;40m\xE2\x98\xBA \xE2\x8C\x82\x1b[0m\x1b[1;4H\x1b[?7h");
}

TEST(FrameRenderer, SmallerTerminalGetsOnlyWhatFits) {
  ScreenModel screen;
  screen.moveCursor(25, 80);
  screen.showText("z");
  FrameRenderer renderer;
  std::string frame;
  renderer.render(screen, {.rows = 10, .columns = 40}, frame);
  // 10 rows of 40 columns; the z at 25:80 lies outside.
  EXPECT_EQ(occurrences(frame, " "), 400u);
  EXPECT_EQ(occurrences(frame, "z"), 0u);
  EXPECT_EQ(occurrences(frame, "\x1b[11;"), 0u);
  EXPECT_TRUE(frame.ends_with("\x1b[10;40H\x1b[?7h"));  // the cursor kept inside

  // Forgets what was sent, so the next frame paints the full size again, including the cells that
  // did not fit before.
  renderer.invalidate();
  frame.clear();
  renderer.render(screen, {}, frame);
  EXPECT_EQ(occurrences(frame, "z"), 1u);
  EXPECT_TRUE(frame.ends_with("\x1b[25;80H\x1b[?7h"));
}

// After the screen's end, lines start below the last row that shows anything: a coloured blank
// counts, a cursor already below stays on its row, and a terminal shorter than the screen
// scrolls by the one LF past its last row.
TEST(FrameRenderer, MoveBelowTheLastUsedRow) {
  struct Case {
    int textRow, cursorRow, terminalRows;
    int colouredRow;  // a blank on a blue background there (0: none)
    std::string moves;
  };
  // The target is the row below the last used one. With the coloured blank on row 15 and the
  // cursor on 12, four LFs reach row 16; with text on row 5 and the cursor on 3, three reach row
  // 6. On 20 rows the cursor sits on the last one, where a single LF scrolls. An empty screen
  // needs just the CR.
  for (const auto& c : {Case{12, 13, 25, 0, "\r"}, Case{11, 12, 25, 15, "\r\n\n\n\n"}, Case{5, 3, 25, 0, "\r\n\n\n"},
                        Case{24, 25, 20, 0, "\r\n"}, Case{0, 1, 25, 0, "\r"}}) {
    ScreenModel screen;
    if (c.textRow > 0) {
      screen.moveCursor(c.textRow, 1);
      screen.showText("text");
    }
    if (c.colouredRow > 0) {
      screen.moveCursor(c.colouredRow, 40);
      screen.setColours(7, 1);
      screen.showBlanks(1);
    }
    screen.moveCursor(c.cursorRow, 1);
    std::string out;
    FrameRenderer::appendMoveBelow(screen, {c.terminalRows, 80}, out);
    EXPECT_EQ(out, c.moves) << c.textRow << " " << c.cursorRow << " " << c.terminalRows;
  }
}

}  // namespace
}  // namespace horalux
