// Typed lines at the terminal: the line editor.
#include <gtest/gtest.h>

#include <string>

#include "console/line_editor.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

// Feeds keys to a LineEditor one byte at a time and checks the line, its echo on the screen and
// the number of beeps. feed returns true at Enter, and type stops there. Characters or key
// sequences of several bytes arrive over several feed calls, so the editor keeps state between
// them. The finished line holds CP437 bytes, whatever encoding was typed.
struct Typed {
  std::string line;
  bool ended = false;
  int beeps = 0;
};

Typed type(ScreenModel& screen, std::string_view keys) {
  LineEditor editor(screen);
  Typed result;
  for (const char k : keys) {
    if (editor.feed(static_cast<unsigned char>(k))) {
      result.ended = true;
      break;
    }
  }
  result.line = editor.line();
  // Taken once after the last key, so the count covers the whole input.
  result.beeps = editor.takeBeeps();
  return result;
}

TEST(LineEditor, EchoesAndEndsAtEnter) {
  for (const std::string_view enter : {"\r", "\n"}) {
    ScreenModel screen;
    screen.showText("Q? ");
    const auto typed = type(screen, std::string("HOURS") + std::string(enter) + "ignored");
    EXPECT_TRUE(typed.ended);
    EXPECT_EQ(typed.line, "HOURS");
    EXPECT_EQ(trimmedRow(screen, 1), "Q? HOURS");
    EXPECT_EQ(screen.cursorColumn(), 9);  // Enter itself is not shown
  }
}

TEST(LineEditor, BackspaceTakesBackTheLastCharacter) {
  ScreenModel screen;
  // abx loses x, c is added and taken back, then d gives abd. Four more backspaces empty the line,
  // the spare one doing nothing and not beeping. The literal is split after the first \x7F because
  // the c would otherwise be read as another hex digit.
  const auto typed = type(screen,
                          "abx\x7F"
                          "c\bd\x7F\x7F\x7F\x7F"
                          "ok");
  EXPECT_FALSE(typed.ended);
  EXPECT_EQ(typed.line, "ok");
  EXPECT_EQ(trimmedRow(screen, 1), "ok");
  EXPECT_EQ(typed.beeps, 0);
}

TEST(LineEditor, BackspaceDoesNotEraseThePrompt) {
  ScreenModel screen;
  screen.showText("Q? ");
  type(screen, "a\x7F\x7F\x7F");
  EXPECT_EQ(trimmedRow(screen, 1), "Q?");
  // Column 4 is just after "Q? ", where typing began.
  EXPECT_EQ(screen.cursorColumn(), 4);
}

TEST(LineEditor, A256thCharacterIsRefusedWithABeep) {
  ScreenModel screen;
  screen.moveCursor(10, 1);
  // y and z are refused at 255 characters, one beep each. The backspace removes the last x and
  // makes room for w.
  const auto typed = type(screen, std::string(255, 'x') + "yz\x7Fw\r");
  EXPECT_TRUE(typed.ended);
  EXPECT_EQ(typed.line, std::string(254, 'x') + "w");
  EXPECT_EQ(typed.beeps, 2);
  EXPECT_EQ(screen.cell(13, 15).character, 'w');  // 255 characters from 10:1 end at 13:15
}

TEST(LineEditor, TypedUtf8BecomesCp437) {
  ScreenModel screen;
  // é becomes the single byte 82. The euro sign has no CP437 byte, so it beeps and adds nothing.
  const auto typed = type(screen, "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x95\x90\r");  // é, €, ═
  EXPECT_EQ(typed.line, "Caf\x82 \xCD");
  EXPECT_EQ(typed.beeps, 1);  // the euro sign
  EXPECT_EQ(trimmedRow(screen, 1), "Caf\x82 \xCD");
}

TEST(LineEditor, InvalidBytesStandAsTheyAre) {
  ScreenModel screen;
  // E9 announces a three-byte character, but t and then Enter follow instead of continuation
  // bytes. The held byte must be kept and the key after it still acted on.
  const auto typed = type(screen, "\xE9t\xE9\r");  // Latin-1 é: a lead byte cut short each time
  EXPECT_EQ(typed.line, "\xE9t\xE9");
}

TEST(LineEditor, CursorKeysAndOtherControlsEditNothing) {
  ScreenModel screen;
  // Left arrow, F1, Delete, Ctrl-A and Ctrl-U leave no trace, and the bytes of their sequences do
  // not end up as text. A tab is kept as a character.
  const auto typed = type(screen,
                          "a\x1b[D\x1bOP\x1b[3~\x01\x15"
                          "b\tc\r");
  EXPECT_EQ(typed.line, "ab\tc");
}

}  // namespace
}  // namespace horalux::testing
