// The sample board's web page as chromium draws it: the bulletin's colours cell by cell, as the
// .CLR shows them on a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chromium.hpp"
#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

namespace fs = std::filesystem;

// The page's layout: the drawing 16 px from the top left, rows 16 px high (font size 16 px at
// line height 1). The cells' width is the font's, measured below.
constexpr int Padding = 16;
constexpr int RowHeight = 16;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb BrightRed{0xFF, 0x55, 0x55};  // the bars
constexpr Rgb Yellow{0xFF, 0xFF, 0x55};     // the frame

// Where the drawing's cells lie in the screenshot.
struct Grid {
  double left = 0;
  double cellWidth = 0;
};

// A pixel on the way from the background to the foreground, as antialiasing blends them.
bool between(Rgb pixel, Rgb background, Rgb foreground) {
  const int reach[] = {foreground.red - background.red, foreground.green - background.green,
                       foreground.blue - background.blue};
  const int got[] = {pixel.red - background.red, pixel.green - background.green, pixel.blue - background.blue};
  const int widest = *std::max_element(reach, reach + 3, [](int a, int b) { return std::abs(a) < std::abs(b); });
  const int index = static_cast<int>(std::find(reach, reach + 3, widest) - reach);
  const double share = static_cast<double>(got[index]) / widest;
  if (share < -0.02 || share > 1.02) return false;
  for (int channel = 0; channel < 3; ++channel) {
    if (std::abs(got[channel] - share * reach[channel]) > 6) return false;
  }
  return true;
}

// The frame across a chart row: the row opening's ║ in column 3 and the closing ║ in column 77,
// 74 cells apart, each drawn about the middle of its cell.
Grid measureGrid(const Screenshot& shot, int row) {
  const int y = Padding + row * RowHeight + RowHeight / 2;
  std::vector<double> centres;
  double weighted = 0;
  double weight = 0;
  int lastInk = -1000;
  for (int x = 0; x < shot.width; ++x) {
    const Rgb pixel = shot.at(x, y);
    if (pixel == Black || !between(pixel, Black, Yellow)) continue;
    if (x - lastInk > 20 && weight > 0) {  // a gap far wider than a cell: the next glyph
      centres.push_back(weighted / weight);
      weighted = weight = 0;
    }
    weighted += x * static_cast<double>(pixel.red);
    weight += pixel.red;
    lastInk = x;
  }
  if (weight > 0) centres.push_back(weighted / weight);
  if (centres.size() != 2) {
    throw std::runtime_error("the chart row shows " + std::to_string(centres.size()) + " frame lines, not 2");
  }
  Grid grid;
  grid.cellWidth = (centres[1] - centres[0]) / 74;
  grid.left = centres[0] - 3.5 * grid.cellWidth;
  return grid;
}

// The pixels of a cell, less a margin where the next cells' antialiasing may reach.
std::vector<Rgb> cellPixels(const Screenshot& shot, const Grid& grid, int row, int column) {
  std::vector<Rgb> pixels;
  const int left = static_cast<int>(std::ceil(grid.left + column * grid.cellWidth)) + 1;
  const int right = static_cast<int>(std::floor(grid.left + (column + 1) * grid.cellWidth)) - 1;
  const int top = Padding + row * RowHeight + 2;
  const int bottom = Padding + (row + 1) * RowHeight - 2;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) pixels.push_back(shot.at(x, y));
  }
  return pixels;
}

// Drawn in the foreground on the background: some pixels are the foreground itself, every
// other one lies between the two.
::testing::AssertionResult drawnIn(const std::vector<Rgb>& pixels, Rgb foreground, Rgb background) {
  if (pixels.empty()) return ::testing::AssertionFailure() << "no pixels";
  if (std::ranges::count(pixels, foreground) == 0) return ::testing::AssertionFailure() << "no foreground pixel";
  for (const Rgb pixel : pixels) {
    if (!between(pixel, background, foreground)) {
      return ::testing::AssertionFailure() << "pixel " << pixel.red << "," << pixel.green << "," << pixel.blue;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PageInBrowser, SampleBoardShowsTheBulletinsColours) {
  Board board;
  fs::copy(fs::path(HORALUX_SOURCE_DIR) / "examples" / "board", board.root(), fs::copy_options::recursive);
  const auto outcome = board.run({.arguments = {"--html", "page.html"}});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  ASSERT_FALSE(chromiumPath().empty()) << "chromium is not installed (tools/install-deps.sh tests)";
  board.makeDirectories("browser");
  const Screenshot shot = screenshotOf(board.path("page.html"), 1000, 500, board.path("browser"));

  // The busiest hour (the first of equals) has the chart's full height; row 0 is the form
  // feed's, 1 to 3 the header, 4 the top of the frame, then the chart from its highest row.
  const auto facts = readBulletin(*board.read("SF/DISPLAY/HOURS.BBS"));
  const auto busiest =
      std::ranges::max_element(facts.countCells, {}, [](const std::string& c) { return std::stoi(c); });
  const int hour = static_cast<int>(busiest - facts.countCells.begin());
  const int height = facts.chartRows;
  ASSERT_GE(height, 4);

  const Grid grid = measureGrid(shot, 4 + height);
  EXPECT_NEAR(grid.left, Padding, 1.0);
  EXPECT_GT(grid.cellWidth, 6);
  EXPECT_LT(grid.cellWidth, 14);

  for (int level = 1; level <= height; ++level) {
    const int row = 4 + height + 1 - level;
    for (const int column : {5 + 3 * hour, 6 + 3 * hour}) {
      EXPECT_TRUE(drawnIn(cellPixels(shot, grid, row, column), BrightRed, Black))
          << "bar, row " << row << " column " << column;
    }
  }
  EXPECT_TRUE(drawnIn(cellPixels(shot, grid, 4, 3), Yellow, Black)) << "the frame's top left corner";

  // An hour of few calls has no bar in the chart's highest row.
  const auto quietest =
      std::ranges::min_element(facts.countCells, {}, [](const std::string& c) { return std::stoi(c); });
  const int quiet = static_cast<int>(quietest - facts.countCells.begin());
  ASSERT_LT(std::stoi(*quietest) * 100, height * 300);
  for (const int column : {5 + 3 * quiet, 6 + 3 * quiet}) {
    const auto pixels = cellPixels(shot, grid, 5, column);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(std::ranges::count(pixels, Black), static_cast<long>(pixels.size())) << "empty cell, column " << column;
  }
}

// On a phone's width the drawing shrinks to fit it, and on a wide window keeps its size: the
// frame's right edge (its yellow line right of the ║ of column 77) lies inside the window where
// the font's advance puts it, with the body's padding to spare. Cut off, the frame would run to
// the window's edge.
TEST(PageInBrowser, DrawingFitsTheWindowsWidth) {
  Board board;
  fs::copy(fs::path(HORALUX_SOURCE_DIR) / "examples" / "board", board.root(), fs::copy_options::recursive);
  const auto outcome = board.run({.arguments = {"--html", "page.html"}});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  ASSERT_FALSE(chromiumPath().empty()) << "chromium is not installed (tools/install-deps.sh tests)";
  for (const int width : {360, 420, 1000}) {
    SCOPED_TRACE(std::to_string(width) + " pixels wide");
    board.makeDirectories("browser-" + std::to_string(width));
    const Screenshot shot =
        screenshotOf(board.path("page.html"), width, 400, board.path("browser-" + std::to_string(width)));
    int rightmost = -1;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const Rgb pixel = shot.at(x, y);
        if (pixel.red > 128 && pixel != Black && between(pixel, Black, Yellow)) rightmost = std::max(rightmost, x);
      }
    }
    // DejaVu Sans Mono advances 0.602 em; the drawing's font is 16 px, or less to fit.
    const double cellWidth = std::min(16.0, (width - 2.0 * Padding) / 48.5) * 0.602;
    EXPECT_LE(rightmost, width - Padding / 2) << "the frame reaches the window's right edge";
    EXPECT_NEAR(rightmost, Padding + 78 * cellWidth, 1.5 * cellWidth);
  }
}

}  // namespace
}  // namespace horalux::testing
