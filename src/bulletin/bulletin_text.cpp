// The layout of both bulletins. The program's own texts are code page 437 bytes, so the box and
// block characters stand here as escapes: B0 light shade, B9 BA BB BC C8 C9 CC CD double lines.
#include <string>
#include <string_view>

#include "bulletin/bulletin_text.hpp"
#include "text/number_text.hpp"
#include "text/text_ops.hpp"

namespace horalux {
namespace {

constexpr std::string_view FormFeed = "\x0C";
constexpr std::string_view LineEnd = "\r\n";

// The 0 comes first because it also clears brightness; the 1 after it turns that on again, so the
// colours come out the same whatever was set before.
constexpr std::string_view AnsiCyan = "\x1B[0;36;40;1m";
constexpr std::string_view AnsiGreen = "\x1B[0;32;40;1m";
constexpr std::string_view AnsiYellow = "\x1B[0;33;40;1m";
constexpr std::string_view AnsiRed = "\x1B[0;31;40;1m";
constexpr std::string_view AnsiAxis = "\x1B[0;40;37m\x1B[34;40;1m";
constexpr std::string_view AnsiReset = "\x1B[0m";

constexpr int ScreenWidth = 80;
// One blank and 24 cells of three characters make 1 + 24 * 3 = 73. The hour axis, the chart rows
// and the counts must each fill just this width, or the right edge leaves the line of the corners.
constexpr int FrameWidth = 73;  // between the frame's corners

constexpr std::string_view HourAxisText = " 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 ";
constexpr std::string_view RowOpening = " \xBA ";
constexpr std::string_view FilledCell = "\xB0\xB0 ";
constexpr std::string_view EmptyCell = "   ";
constexpr std::string_view ClosingFrame = "\xBA";
constexpr std::string_view AxisLabel = "HR \xBA";
constexpr std::string_view CountsLabel = " # \xBA ";
constexpr std::string_view LargeCount = "LG";
constexpr Real LargestShownCount = 99;

// Appends colour sequences only to the coloured form; everything else is the same in both.
class BulletinBuilder {
 public:
  explicit BulletinBuilder(BulletinForm form) : colour_(form == BulletinForm::Coloured) {}

  BulletinBuilder& colour(std::string_view sequence) {
    if (colour_) text_ += sequence;
    return *this;
  }
  BulletinBuilder& text(std::string_view part) {
    text_ += part;
    return *this;
  }
  BulletinBuilder& endLine() { return text(LineEnd); }
  // A line of the chart's frame: its opening, a corner or joint, the double rule, another one.
  BulletinBuilder& frameLine(std::string_view opening, char left, char right) {
    text_ += opening;
    text_ += left;
    text_.append(FrameWidth, '\xCD');
    text_ += right;
    return endLine();
  }

  // Moves the text out of the builder, so this has to be the last call on it.
  [[nodiscard]] std::string take() { return std::move(text_); }

 private:
  bool colour_;
  std::string text_;
};

// An hour is filled on each level up to its percentage: 7 fills levels 7 to 1, 40 fills every row
// of a chart 15 high, and a share rounded to 0 leaves the column blank.
void appendChartRow(BulletinBuilder& out, const ChartScale& scale, int level) {
  out.colour(AnsiGreen).text(usingTwoDigits(static_cast<Real>(level)));
  out.colour(AnsiYellow).text(RowOpening);
  for (const Real percent : scale.hourPercent) {
    out.colour(AnsiRed).text(percent >= static_cast<Real>(level) ? FilledCell : EmptyCell);
  }
  out.colour(AnsiYellow).text(ClosingFrame).endLine();
}

void appendCounts(BulletinBuilder& out, const HourlyTally& tally) {
  out.text(CountsLabel).colour(AnsiGreen);
  for (std::size_t hour = 0; hour < static_cast<std::size_t>(HoursShown); ++hour) {
    const Real calls = tally.callsByHour[hour];
    // 99 is still written as a number; from 100 on LG takes its place, two characters that keep
    // the cell at three with the blank.
    out.text(calls > LargestShownCount ? std::string(LargeCount) : usingTwoDigits(calls)).text(" ");
  }
  out.colour(AnsiYellow).text(ClosingFrame).endLine();
}

}  // namespace

std::string centreLine(std::string_view text) {
  // The width counts every byte of the text, so colour sequences must be written outside it or the
  // line would shift to the left.
  std::string line(static_cast<std::size_t>(centringBlanks(ScreenWidth, text.size())), ' ');
  line += text;
  return line;
}

// A line without a colour call of its own keeps the last colour set: the TO line stays cyan, and
// the frame lines around the counts stay yellow. Moving a line can therefore change its colour.
std::string bulletinText(const HourlyTally& tally, const ChartScale& scale, BulletinForm form) {
  const std::string fromLine =
      "From : " + tally.logStartDate + " @ " + tally.logStartTime + " : Caller # " + numberText(tally.firstCaller);
  const std::string toLine =
      " TO  : " + tally.scanDate + " @ " + tally.scanTime + " : Caller # " + numberText(tally.lastCaller);
  const std::string totalLine = "Total Callers : " + numberText(scale.totalCalls);

  BulletinBuilder out(form);
  out.text(FormFeed).endLine();
  out.colour(AnsiCyan).text(centreLine(fromLine)).endLine();
  out.text(centreLine(toLine)).endLine();
  out.colour(AnsiGreen).text(centreLine(totalLine)).endLine();
  out.colour(AnsiYellow).frameLine(" % ", '\xC9', '\xBB');

  // The percentages are rounded and the cap is whole, so the cast loses nothing. Levels run
  // downwards because the top row is written first.
  const int height = static_cast<int>(scale.chartHeight);
  for (int level = height; level >= 1; --level) appendChartRow(out, scale, level);

  out.colour(AnsiYellow).frameLine(" % ", '\xCC', '\xB9');
  out.text(AxisLabel).colour(AnsiAxis).text(HourAxisText).colour(AnsiYellow).text(ClosingFrame).endLine();
  out.frameLine("   ", '\xCC', '\xB9');
  appendCounts(out, tally);
  out.frameLine("   ", '\xC8', '\xBC');
  // The test covers the line end as well: through colour() alone the plain form would gain an
  // empty line.
  if (form == BulletinForm::Coloured) out.text(AnsiReset).endLine();
  return out.take();
}

}  // namespace horalux
