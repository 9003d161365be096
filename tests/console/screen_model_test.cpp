// The screen model: where text lands, when a new line is made, how the scroll area moves.
#include <gtest/gtest.h>

#include <string>

#include "console/screen_model.hpp"

namespace horalux {
namespace {

// Checks the cells and cursor of ScreenModel after writes, with rows 1 to 25 and columns 1 to 80.
// The state shared by most cases is the cursor waiting past column 80: the step to the next row is
// put off until something more is written. showText first moves a text that does not fit to a new
// row, while showBlanks and putCharacter go cell by cell. Rows 1 to 24 scroll and row 25 stays
// put. Colours are stored with a cell when it is written.
std::string trimmed(const ScreenModel& screen, int row) {
  std::string text = screen.rowText(row);
  // On a row of blanks nothing is found, npos + 1 wraps to 0 and the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(ScreenModel, StartsBlankInLightGreyOnBlack) {
  ScreenModel screen;
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 7, 0}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
}

TEST(ScreenModel, FullRowFollowedByNewLineMovesOnOnce) {
  ScreenModel screen;
  // The 80 characters leave the cursor waiting past the end. The new line uses up that pending
  // step, so the cursor reaches row 2 and not row 3.
  screen.showLine(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.showLine("next");
  EXPECT_EQ(trimmed(screen, 2), "next");
}

TEST(ScreenModel, CharacterInColumn80WaitsPastTheEnd) {
  ScreenModel screen;
  screen.moveCursor(3, 80);
  screen.showText("a");
  EXPECT_TRUE(screen.cursorPastEnd());
  EXPECT_EQ(screen.cursorRow(), 3);
  // The second character sets off the delayed move and lands at the start of row 4.
  screen.showText("b");
  EXPECT_EQ(screen.cell(3, 80).character, 'a');
  EXPECT_EQ(screen.cell(4, 1).character, 'b');
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(ScreenModel, TextLongerThanTheRestOfTheRowStartsOnTheNext) {
  struct Case {
    int column;
    std::size_t length;
    int startRow;
    int startColumn;
  };
  // 80 - column + 1 columns are left on the row.
  for (const Case c : {Case{71, 10, 5, 71}, Case{71, 11, 6, 1}, Case{1, 100, 5, 1}, Case{2, 80, 6, 1}}) {
    // From column 71, 10 columns are left: 10 characters stay, 11 move to row 6. From column 2, 79
    // are left, so 80 move. From column 1 even 100 characters stay, since a new row would offer no
    // more space, and they run on to the next.
    ScreenModel screen;
    screen.moveCursor(5, c.column);
    screen.showText(std::string(c.length, 'q'));
    EXPECT_EQ(screen.cell(c.startRow, c.startColumn).character, 'q') << c.column << " " << c.length;
    if (c.startColumn > 1) {
      EXPECT_EQ(screen.cell(c.startRow, c.startColumn - 1).character, ' ');
    }
    // When the text moved, the row it left must not hold any part of it.
    if (c.startRow == 6) {
      EXPECT_EQ(screen.cell(5, c.column).character, ' ') << c.column << " " << c.length;
    }
  }
}

TEST(ScreenModel, EmptyTextChangesNothing) {
  ScreenModel screen;
  screen.moveCursor(7, 80);
  screen.showText("z");
  // An empty text must not trigger the pending step to row 8.
  screen.showText("");
  EXPECT_TRUE(screen.cursorPastEnd());
  EXPECT_EQ(screen.cursorRow(), 7);
}

TEST(ScreenModel, NewLineOnRow24ScrollsRowsOneTo24Only) {
  ScreenModel screen;
  for (int row = 1; row <= 24; ++row) {
    // Placing the cursor for each row avoids a new line, which on row 24 would already scroll.
    screen.moveCursor(row, 1);
    screen.showText("row " + std::to_string(row));
  }
  screen.moveCursor(25, 1);
  screen.showText("bottom");
  screen.setColours(14, 9);
  screen.moveCursor(24, 5);
  // The new line on row 24 pushes row 1 out and moves rows 2 to 24 up by one; the cursor stays on
  // row 24.
  screen.showLine("");

  EXPECT_EQ(trimmed(screen, 1), "row 2");
  EXPECT_EQ(trimmed(screen, 23), "row 24");
  EXPECT_EQ(trimmed(screen, 24), "");
  EXPECT_EQ(screen.cell(24, 1), (Cell{' ', 14, 9}));  // filled in the current colours
  EXPECT_EQ(trimmed(screen, 25), "bottom");
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenModel, WritingPastColumn80OfRow24Scrolls) {
  ScreenModel screen;
  screen.showText("gone");
  screen.moveCursor(24, 78);
  screen.showText("abc");  // fits exactly: the cursor waits past the end of row 24
  EXPECT_EQ(trimmed(screen, 1), "gone");
  // This write needs a row below 24, so the area scrolls: "gone" leaves row 1, the c goes up to
  // row 23 and d starts the fresh row 24.
  screen.showText("d");
  EXPECT_EQ(trimmed(screen, 1), "");
  EXPECT_EQ(screen.cell(23, 80).character, 'c');
  EXPECT_EQ(screen.cell(24, 1).character, 'd');
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(ScreenModel, ClearUsesCurrentColoursAndHomesTheCursor) {
  ScreenModel screen;
  screen.showText("text");
  // Both numbers are above 7 and are stored in the cells as given.
  screen.setColours(30, 12);
  screen.clearScreen();
  EXPECT_EQ(screen.cell(1, 1), (Cell{' ', 30, 12}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 30, 12}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenModel, BlanksMoveOnWithoutTheNewLineStep) {
  ScreenModel screen;
  screen.moveCursor(2, 78);
  // A count of zero or less moves nothing.
  screen.showBlanks(0);
  screen.showBlanks(-3);
  EXPECT_EQ(screen.cursorColumn(), 78);
  screen.setColours(14, 9);
  // Three columns are left on row 2. showText would put five characters on the next row as a
  // whole; blanks fill the rest of the row and carry on.
  screen.showBlanks(5);  // 78, 79, 80, then row 3 columns 1 and 2
  EXPECT_EQ(screen.cell(2, 78), (Cell{' ', 14, 9}));
  EXPECT_EQ(screen.cell(3, 2), (Cell{' ', 14, 9}));
  EXPECT_EQ(screen.cell(3, 3), (Cell{' ', 7, 0}));
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 3);
}

TEST(ScreenModel, ColoursApplyToLaterWritesOnly) {
  ScreenModel screen;
  screen.showText("a");
  screen.setColours(14, 9);
  screen.showText("b");
  // A change of colour leaves cells already written alone.
  EXPECT_EQ(screen.cell(1, 1), (Cell{'a', 7, 0}));
  EXPECT_EQ(screen.cell(1, 2), (Cell{'b', 14, 9}));
}

TEST(ScreenModel, EraseBackStepsOverRowEnds) {
  ScreenModel screen;
  screen.moveCursor(4, 79);
  // putCharacter takes no account of the characters still to come, so the three split across the
  // row end where showText would have moved them together.
  for (const char c : std::string("xyz")) screen.putCharacter(static_cast<unsigned char>(c));
  // x at 4:79, y at 4:80, z at 5:1
  screen.eraseBack();
  EXPECT_EQ(screen.cell(5, 1).character, ' ');
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.eraseBack();
  EXPECT_EQ(screen.cell(4, 80).character, ' ');
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 80);
  // After stepping back over a row end the cursor stands on column 80 itself, so the next
  // character goes there and not to row 5.
  EXPECT_FALSE(screen.cursorPastEnd());
  screen.putCharacter('Y');
  EXPECT_EQ(screen.cell(4, 80).character, 'Y');
  EXPECT_TRUE(screen.cursorPastEnd());
  // While the cursor waits past the end, the last character written is in column 80, and that is
  // the one to erase.
  screen.eraseBack();  // from past the end: column 80 itself
  EXPECT_EQ(screen.cell(4, 80).character, ' ');
  EXPECT_EQ(screen.cursorColumn(), 80);

  ScreenModel home;
  // At the top left corner there is nothing before the cursor, so it stays.
  home.eraseBack();
  EXPECT_EQ(home.cursorRow(), 1);
  EXPECT_EQ(home.cursorColumn(), 1);
}

}  // namespace
}  // namespace horalux
