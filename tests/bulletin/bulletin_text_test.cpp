// The bulletin layouts, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulletin/bulletin_text.hpp"
#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/worked_example.hpp"

namespace horalux {
namespace {

using testing::cp437;
using testing::workedExampleBbs;
using testing::workedExampleBbsLines;
using testing::workedExampleTally;

// Unwraps the scale for tallies that must have one; the throw fails the test at once instead of
// reading an absent value.
ChartScale scaleOf(const HourlyTally& tally) {
  auto scale = scaleChart(tally);
  if (!scale) throw std::runtime_error("no calls to scale");
  return *scale;
}

// Splits at CR LF and drops the breaks, keeping empty lines. Text after the last break throws, so
// each test that uses this also checks that the bulletin ends in CR LF.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < bytes.size();) {
    const auto end = bytes.find("\r\n", from);
    if (end == std::string::npos) throw std::runtime_error("last line without CR LF");
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

TEST(BulletinText, WorkedExamplePlain) {
  const auto tally = workedExampleTally();
  const std::string bbs = bulletinText(tally, scaleOf(tally), BulletinForm::Plain);
  // The size comes first because a wrong length is easier to read in a failure than two long
  // differing texts.
  EXPECT_EQ(bbs.size(), 1858u);
  EXPECT_EQ(bbs, workedExampleBbs());
}

TEST(BulletinText, WorkedExampleColoured) {
  const auto tally = workedExampleTally();
  const std::string clr = bulletinText(tally, scaleOf(tally), BulletinForm::Coloured);
  ASSERT_EQ(clr.size(), 6828u);
  // The 39 bytes are FF CR LF (3), the colour sequence (12), the centring blanks (19) and "From "
  // (5).
  EXPECT_EQ(clr.substr(0, 3 + 12 + 19 + 5), "\x0C\r\n\x1B[0;36;40;1m" + std::string(19, ' ') + "From ");
  EXPECT_EQ(clr.substr(clr.size() - 9), "\xBC\r\n\x1B[0m\r\n");
  // Without its colour sequences it is the plain bulletin and the reset's line end.
  EXPECT_EQ(testing::withoutColours(clr), workedExampleBbs() + "\r\n");

  const auto lines = linesOf(clr);
  // One line more than the plain form's 25: the closing reset has a line of its own.
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[2], workedExampleBbsLines()[2]);  // the TO line has no colour of its own
  EXPECT_EQ(lines[3].substr(0, 12), "\x1B[0;32;40;1m");
  EXPECT_EQ(lines[4], "\x1B[0;33;40;1m" + workedExampleBbsLines()[4]);

  // A chart row: every cell has red in front of it, also where it is red already.
  const std::string red = "\x1B[0;31;40;1m";
  // This is the top row, level 15. Hours 9 and 14 hold 75 % and 25 %, both above 15, so their bars
  // reach it.
  std::string row = "\x1B[0;32;40;1m15\x1B[0;33;40;1m \xBA ";
  for (int hour = 0; hour < 24; ++hour) row += red + (hour == 9 || hour == 14 ? "\xB0\xB0 " : "   ");
  row += "\x1B[0;33;40;1m\xBA";
  // 27 sequences of 12 bytes (label, frame, 24 cells, closing frame) around the 78 plain
  // characters: 324 + 78 = 402.
  EXPECT_EQ(row.size(), 402u);
  EXPECT_EQ(lines[5], row);

  // Columns 4 to 76 of the plain line sit between the two frame characters; the closing one in
  // column 77 is written out again after its own colour.
  EXPECT_EQ(lines[21],
            "HR \xBA\x1B[0;40;37m\x1B[34;40;1m" + workedExampleBbsLines()[21].substr(4, 73) + "\x1B[0;33;40;1m\xBA");
  EXPECT_EQ(lines[22], workedExampleBbsLines()[22]);
  EXPECT_EQ(lines[23], " # \xBA \x1B[0;32;40;1m" + workedExampleBbsLines()[23].substr(5, 72) + "\x1B[0;33;40;1m\xBA");
  EXPECT_EQ(lines[25], "\x1B[0m");
}

// Heights are forced onto the scale so that the cost of colour can be told apart: 324 bytes for
// each chart row and 110 for all the rest. For the worked example's 15 rows that is 1858 + 110 +
// 4860 = 6828 bytes.
TEST(BulletinText, ColourAddsFixedBytesPerRow) {
  HourlyTally tally = workedExampleTally();
  for (const Real height : {0.0F, 4.0F, 9.0F, 15.0F}) {
    ChartScale scale = scaleOf(tally);
    scale.chartHeight = height;
    const auto plain = bulletinText(tally, scale, BulletinForm::Plain);
    const auto coloured = bulletinText(tally, scale, BulletinForm::Coloured);
    EXPECT_EQ(coloured.size(), plain.size() + 110 + 324 * static_cast<std::size_t>(height)) << height;
    EXPECT_EQ(linesOf(plain).size(), 10 + static_cast<std::size_t>(height));
  }
}

TEST(BulletinText, HeightZeroHasNoRows) {
  const auto tally = workedExampleTally();
  ChartScale scale = scaleOf(tally);
  scale.chartHeight = 0;
  const auto lines = linesOf(bulletinText(tally, scale, BulletinForm::Plain));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[4], workedExampleBbsLines()[4]);
  // The line below the chart, number 20 at height 15, follows the top of the frame directly.
  EXPECT_EQ(lines[5], workedExampleBbsLines()[20]);
}

TEST(BulletinText, BarsClipAtTheTopRow) {
  HourlyTally tally = workedExampleTally();
  // The counts add up to 100, so each one is also its hour's percentage.
  tally.callsByHour = {};
  tally.callsByHour[0] = 40;  // 40 %: filled in every row
  tally.callsByHour[1] = 7;   //  7 %: rows 1 to 7
  tally.callsByHour[2] = 53;
  const auto scale = scaleOf(tally);
  ASSERT_EQ(scale.chartHeight, 15);
  const auto lines = linesOf(bulletinText(tally, scale, BulletinForm::Plain));
  for (int level = 15; level >= 1; --level) {
    const std::string& row = lines[static_cast<std::size_t>(5 + 15 - level)];
    EXPECT_EQ(row.substr(5, 3), "\xB0\xB0 ") << level;
    EXPECT_EQ(row.substr(8, 3), level <= 7 ? "\xB0\xB0 " : "   ") << level;
    // Column 14 is the cell of hour 3, which has no calls and must stay blank at every level. An
    // hour's cell starts at column 5 + 3 * hour.
    EXPECT_EQ(row.substr(14, 3), "   ") << level;
  }
}

// A count cell has room for two digits: 99 still fits, 100 and above become LG, and smaller counts
// are padded on the left.
TEST(BulletinText, CountCells) {
  HourlyTally tally = workedExampleTally();
  tally.callsByHour = {};
  tally.callsByHour[0] = 99;
  tally.callsByHour[1] = 100;
  tally.callsByHour[2] = 12345;
  tally.callsByHour[3] = 5;
  const auto lines = linesOf(bulletinText(tally, scaleOf(tally), BulletinForm::Plain));
  // The counts are the last line but one, whatever the chart's height.
  const std::string& counts = lines[lines.size() - 2];
  EXPECT_EQ(counts.substr(0, 20), " # \xBA 99 LG LG  5  0 ");
  EXPECT_EQ(counts.size(), 78u);
}

TEST(BulletinText, HeaderNumbersUseNumberText) {
  HourlyTally tally = workedExampleTally();
  tally.firstCaller = 12345;    // a From line of 44 characters
  tally.lastCaller = 12345678;  // exponential form
  const auto lines = linesOf(bulletinText(tally, scaleOf(tally), BulletinForm::Plain));
  // 44 characters leave 36 columns, hence 18 blanks. The TO line's 51 characters leave 29, and the
  // half column is dropped: 14.
  EXPECT_EQ(lines[1], std::string(18, ' ') + "From : 01-02-97 @ 08:15:00 : Caller #  12345");
  EXPECT_EQ(lines[2], std::string(14, ' ') + " TO  : 01-03-97 @ 09:30:00 : Caller #  1.234568E+07");
}

// The blanks are half of what 80 columns leave, rounded down: 41 characters give 39 / 2 = 19. From
// 79 characters on there are none, and longer text is kept whole.
TEST(CentreLine, LeadingBlanksDropTheHalfColumn) {
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 40}, {18, 31}, {41, 19}, {43, 18}, {44, 18},
                                                       {78, 1}, {79, 0},  {80, 0},  {90, 0}};
  for (const auto& [length, blanks] : cases) {
    const std::string text(length, 'x');
    EXPECT_EQ(centreLine(text), std::string(blanks, ' ') + text) << length;
  }
}

}  // namespace
}  // namespace horalux
