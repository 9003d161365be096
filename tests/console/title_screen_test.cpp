// The title screen, the progress line and the missing-log message as they land on the screen.
#include <gtest/gtest.h>

#include <string>

#include "console/title_screen.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

// Foreground 14 on background 9, the box's colours. Comparing whole cells checks the colours too,
// which rowText() cannot show.
constexpr Cell Box(std::uint8_t c) { return Cell{c, 14, 9}; }

class TitleScreen : public ::testing::Test {
 protected:
  // Declared before the two references that bind to it, as members are initialised in declaration
  // order. Each test gets a fixture, and so a screen, of its own.
  ScriptedConsole scripted;
  ModelConsole& console = scripted.console;
  const ScreenModel& screen = scripted.screen();
};

TEST_F(TitleScreen, BoxFillsColumnsOneTo78OfRowsOneToNine) {
  showTitle(console);
  EXPECT_EQ(screen.rowText(1), std::string(titleBoxTop()) + "  ");
  EXPECT_EQ(screen.rowText(3), std::string(titleBoxSide()) + "  ");
  EXPECT_EQ(screen.rowText(9), std::string(titleBoxBottom()) + "  ");
  EXPECT_EQ(screen.cell(1, 2), Box(0xC9));
  EXPECT_EQ(screen.cell(1, 77), Box(0xBB));
  EXPECT_EQ(screen.cell(5, 2), Box(0xBA));
  EXPECT_EQ(screen.cell(9, 40), Box(0xCD));
  EXPECT_EQ(screen.cell(9, 77), Box(0xBC));
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(screen.cell(row, 1), Box(' ')) << row;
    EXPECT_EQ(screen.cell(row, 78), Box(' ')) << row;
    // Columns 79 and 80 stay 7 on 0. Blanks painted in the box's colours would pass the row text
    // checks above, so the cells themselves are compared.
    EXPECT_EQ(screen.cell(row, 79), (Cell{' ', 7, 0})) << row;
    EXPECT_EQ(screen.cell(row, 80), (Cell{' ', 7, 0})) << row;
  }
  for (int row = 10; row <= 25; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(screen.cell(10, 1), (Cell{' ', 7, 0}));

  // Later output is light grey on black; the cursor waits on row 9.
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_EQ(screen.cursorRow(), 9);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(TitleScreen, TextsStandCentredInTheBox) {
  showTitle(console);
  // substr() counts from 0 and cell() from 1, so index 36 is column 37. Seven characters leave (75
  // - 7) / 2 = 34 blanks from column 3, which leads to the same column.
  EXPECT_EQ(screen.rowText(2).substr(36, 7), "Horalux");
  EXPECT_EQ(screen.cell(2, 36), Box(' '));
  EXPECT_EQ(screen.rowText(4).substr(30, 18), "For SpitFire v3.40");
  EXPECT_EQ(screen.cell(4, 31), Box('F'));
  EXPECT_EQ(screen.cell(4, 30), Box(' '));

  // Rows 6 and 8 whole: each text inside the frame, half a column right when the blanks are odd.
  EXPECT_EQ(screen.rowText(6),
            " \xBA" + std::string(24, ' ') + "Written by: Orrin Vastelby" + std::string(24, ' ') + "\xBA   ");
  EXPECT_EQ(screen.cell(6, 27), Box('W'));
  EXPECT_EQ(screen.rowText(8), " \xBA" + std::string(7, ' ') +
                                   "Quillmoor Lantern \xFE 9:713/27 \xFE 555-0147 \xFE 2400/9600/14400 bps" +
                                   std::string(6, ' ') + "\xBA   ");
  EXPECT_EQ(screen.cell(8, 10), Box('Q'));
}

TEST_F(TitleScreen, LongTextsOverrunTheFrame) {
  showTitle(console);
  // showTitle() leaves 7 on 0 behind; the comparison with Box('b') below needs the box's colours
  // again.
  console.setColours(14, 9);

  centreOnScreen(console, 6, std::string(74, 'a'));  // the inner columns exactly
  EXPECT_EQ(screen.rowText(6), " \xBA" + std::string(74, 'a') + "\xBA   ");

  // From column 3, 76 characters end in column 78, over the right side in column 77. The left side
  // stays: a text too long to centre starts no further left.
  centreOnScreen(console, 4, std::string(76, 'b'));  // starts in column 3, over the right side
  EXPECT_EQ(screen.rowText(4), " \xBA" + std::string(76, 'b') + "  ");
  EXPECT_EQ(screen.cell(4, 78), Box('b'));

  centreOnScreen(console, 2, std::string(78, 'c'));  // still from column 3, to column 80
  EXPECT_EQ(screen.rowText(2), " \xBA" + std::string(78, 'c'));
  EXPECT_EQ(screen.cursorRow(), 3);  // one new line, no empty row

  // From column 3, 79 characters would need column 81. The text goes whole to column 1 of the next
  // row instead, and row 7 stays as the title drew it.
  centreOnScreen(console, 7, std::string(79, 'd'));  // does not fit: row 8, over the box
  EXPECT_EQ(screen.rowText(7), std::string(titleBoxSide()) + "  ");
  EXPECT_EQ(screen.rowText(8), std::string(79, 'd') + " ");
  EXPECT_EQ(screen.cursorRow(), 9);
}

TEST_F(TitleScreen, OddLengthStandsHalfAColumnRight) {
  centreOnScreen(console, 5, "abc");  // (75 - 3) / 2 = 36 blanks from column 3
  EXPECT_EQ(screen.cell(5, 39).character, 'a');
  centreOnScreen(console, 6, "ab");  // floor(73 / 2) = 36
  EXPECT_EQ(screen.cell(6, 39).character, 'a');
  EXPECT_EQ(screen.cursorRow(), 7);
}

TEST_F(TitleScreen, ProgressLineIsWrittenOverInPlace) {
  showTitle(console);
  showCallerLine(console, 0);
  EXPECT_EQ(screen.rowText(11).substr(0, 12), "Caller :  0 ");
  EXPECT_EQ(screen.cursorRow(), 12);
  EXPECT_EQ(screen.cursorColumn(), 1);

  showCallerLine(console, 10000);
  // The row is not cleared between calls. The label takes 10 columns and 10000 fills 11 to 15; 999
  // and its blank then cover 11 to 14, so the last 0 stays in column 15.
  showCallerLine(console, 999);
  EXPECT_EQ(trimmedRow(screen, 11), "Caller :  999 0");
  EXPECT_EQ(screen.cell(11, 1), (Cell{'C', 7, 0}));
  EXPECT_EQ(screen.rowText(10), std::string(80, ' '));
  EXPECT_EQ(screen.rowText(12), std::string(80, ' '));
}

TEST_F(TitleScreen, MissingLogMessageOnAClearedScreen) {
  showTitle(console);
  showLogMissing(console, "C:\\SF\\WORK");
  EXPECT_EQ(trimmedRow(screen, 12), "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory.");
  for (int row = 1; row <= 25; ++row) {
    if (row != 12) {
      EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
    }
  }
  // A blank row could still hold the title's background; this cell shows that clearing went back
  // to 7 on 0.
  EXPECT_EQ(screen.cell(1, 1), (Cell{' ', 7, 0}));
  EXPECT_EQ(screen.cursorRow(), 13);
}

TEST_F(TitleScreen, MissingLogMessageWithALongDirectoryTakesTwoRows) {
  // The opening text is 39 characters, and 39 + 50 is more than 80, so the directory moves whole
  // to row 13. The closing 12 still fit there: 50 + 12 = 62.
  const std::string directory = "C:\\" + std::string(47, 'D');  // 50 characters
  showLogMissing(console, directory);
  EXPECT_EQ(trimmedRow(screen, 12), "Sorry, the Callers.Log file is not in '");
  EXPECT_EQ(trimmedRow(screen, 13), directory + "' Directory.");
  EXPECT_EQ(screen.cursorRow(), 14);
}

TEST_F(TitleScreen, MissingLogClosingMovesOnWhenItDoesNotFit) {
  const std::string directory = "C:\\" + std::string(70, 'E');  // 73: the closing text follows on row 14
  showLogMissing(console, directory);
  EXPECT_EQ(trimmedRow(screen, 13), directory);
  // 73 + 12 = 85 is more than 80 columns, so the closing text moves on in one piece as well.
  EXPECT_EQ(trimmedRow(screen, 14), "' Directory.");
}

}  // namespace
}  // namespace horalux::testing
