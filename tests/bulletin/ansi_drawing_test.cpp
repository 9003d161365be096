// What an ANSI terminal draws for a bulletin's bytes, cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulletin/ansi_drawing.hpp"

namespace horalux {
namespace {

// A row as its characters, and as its colours: foreground in hexadecimal, then background.
std::string charactersOf(const std::vector<DrawnCell>& row) {
  std::string text;
  for (const auto& cell : row) text += static_cast<char>(cell.character);
  return text;
}

std::string coloursOf(const std::vector<DrawnCell>& row) {
  std::string text;
  for (const auto& cell : row) {
    text += "0123456789abcdef"[cell.foreground];
    text += static_cast<char>('0' + cell.background);
    text += ' ';
  }
  return text;
}

TEST(DrawAnsi, ColoursTheBulletinsSequencesSet) {
  struct Case {
    std::string bytes;
    std::string colours;  // of the one cell drawn
  };
  const Case cases[] = {
      {"x", "70 "},                            // light grey on black until told otherwise
      {"\x1B[0;36;40;1mx", "b0 "},             // bright cyan: cyan is 3 in the text mode
      {"\x1B[0;32;40;1mx", "a0 "},             // bright green
      {"\x1B[0;33;40;1mx", "e0 "},             // yellow: bright brown
      {"\x1B[0;31;40;1mx", "c0 "},             // bright red: red is 4
      {"\x1B[0;40;37m\x1B[34;40;1mx", "90 "},  // the axis: bright blue
      {"\x1B[1m\x1B[34mx", "90 "},             // bright stays when the colour changes
      {"\x1B[1;31m\x1B[22mx", "40 "},          // 22 ends bright
      {"\x1B[31;44mx", "41 "},                 // red on blue
      {"\x1B[31;44m\x1B[39;49mx", "70 "},      // 39 and 49: the defaults
      {"\x1B[1;35;46m\x1B[0mx", "70 "},        // 0 resets everything
      {"\x1B[1;35;46m\x1B[mx", "70 "},         // so does an empty sequence
      {"\x1B[32;;1mx", "f0 "},                 // an empty parameter is 0, a reset
      {"\x1B[5;7;8;95;38;2mx", "70 "},         // numbers it does not know change nothing
      {"\x1B[32;1;3:9mx", "a0 "},              // nor does a parameter that is no number
      {"\x1B[2J\x1B[31;1H\x1B[?25lx", "70 "},  // other sequences are dropped
  };
  for (const auto& c : cases) {
    const auto rows = drawAnsi(c.bytes);
    ASSERT_EQ(rows.size(), 1u) << c.bytes;
    EXPECT_EQ(charactersOf(rows[0]), "x") << c.bytes;
    EXPECT_EQ(coloursOf(rows[0]), c.colours) << c.bytes;
  }
}

TEST(DrawAnsi, LineBreaksAndTheFormFeed) {
  struct Case {
    std::string bytes;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {}},
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"\f\r\nab", {"", "ab"}},           // the bulletin's first line: FF alone
      {"ab\r\n\r\n\x1B[0m\r\n", {"ab"}},  // rows down to the last one drawn in
      {"abc\rX", {"Xbc"}},                // CR: back to the row's start
      {"ab\ncd", {"ab", "  cd"}},         // LF alone: down, same column
      {"old\r\nrows\fnew", {"new"}},      // FF clears the screen
      {"a\x1B"
       "b",
       {"ab"}},                                                    // a lone ESC is dropped
      {"a\x1B[", {"a"}},                                           // so is a sequence cut short
      {"a\x1B[3\x07", {"a3\x07"}},                                 // a broken one loses its ESC [ alone
      {"\x01\t\b\x07\x1A\x7F\xB0", {"\x01\t\b\x07\x1A\x7F\xB0"}},  // other controls are glyphs
  };
  for (const auto& c : cases) {
    const auto rows = drawAnsi(c.bytes);
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(charactersOf(row));
    EXPECT_EQ(texts, c.rows) << c.bytes;
  }
}

TEST(DrawAnsi, ColumnEightyWrapsAtTheNextCharacter) {
  const std::string full(80, 'x');
  // A full row then CR LF is one row, as on a terminal that holds the cursor after column 80.
  auto rows = drawAnsi(full + "\r\nnext");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(charactersOf(rows[0]), full);
  EXPECT_EQ(charactersOf(rows[1]), "next");
  rows = drawAnsi(full + "yz");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(charactersOf(rows[1]), "yz");
}

TEST(DrawAnsi, CellsNeverDrawnInARowAreBlanks) {
  const auto rows = drawAnsi("\x1B[31mab\x1B[0m\n\n\x1B[44m x");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(coloursOf(rows[0]), "40 40 ");
  EXPECT_TRUE(rows[1].empty());
  EXPECT_EQ(charactersOf(rows[2]), "   x");  // two cells never drawn (LF alone keeps the column)
  EXPECT_EQ(coloursOf(rows[2]), "70 70 71 71 ");
}

}  // namespace
}  // namespace horalux
