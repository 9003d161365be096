// The web page: the coloured bulletin cell by cell as a terminal draws the .CLR, the table's true
// numbers, texts shown as text, and nothing loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "bulletin/bulletin_text.hpp"
#include "bulletin/html_page.hpp"
#include "support/worked_example.hpp"
#include "text/cp437.hpp"

namespace horalux {
namespace {

using testing::workedExampleTally;

// Hour 4 and second 7 have one digit, so the expected 04:15:07 also checks the padding with zeros.
constexpr ClockReading Made{.year = 2026, .month = 10, .day = 27, .hour = 4, .minute = 15, .second = 7};

// A tally that gives no scale ends the test with an exception, since an empty result must not be
// dereferenced.
ChartScale scaleOf(const HourlyTally& tally) {
  auto scale = scaleChart(tally);
  if (!scale) throw std::runtime_error("no calls to scale");
  return *scale;
}

std::string pageOf(const HourlyTally& tally, std::string_view boardName = "Cedar Hollow BBS") {
  auto page = htmlPage(boardName, tally, scaleOf(tally), Made);
  if (!page) throw std::runtime_error("no page");
  return *page;
}

// A tally with a bar clipped at the top, counts over 99 and hours without a call.
HourlyTally busyTally() {
  // Only the hours set here count: the braces zero the rest, so hours 23 and 24 must be set after
  // them. Hours 0 to 23 add up to 1 + 150 + 99 + 250 = 500, and the 7 of hour 24 stay out of that
  // total.
  HourlyTally tally = workedExampleTally();
  tally.callsByHour = {1, 0, 0, 0, 0, 150, 99};
  tally.callsByHour[23] = 250;
  tally.callsByHour[24] = 7;  // hour 24: counted, shown nowhere
  return tally;
}

// Both readers below, of the .CLR and of the page, produce this type, so their rows compare
// directly. Colours are text mode numbers, bright ones 8 higher; the stream operator lets a failed
// comparison print the cell.
struct Cell {
  std::string glyph;  // UTF-8
  int foreground = 7;
  int background = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << '"' << cell.glyph << "\" " << cell.foreground << '/' << cell.background;
  }
};
using Rows = std::vector<std::vector<Cell>>;

// What a terminal shows for the .CLR, told from its shape alone: a form feed on a screen that is
// blank, then lines ended by CR LF, each of text and ESC [ n;...m sequences. SGR numbers the
// colours black, red, green, yellow, blue, magenta, cyan, white; the text mode's classes number
// them black, blue, green, cyan, red, magenta, brown, grey.
Rows terminalShows(const std::string& clr) {
  // Indexed by the SGR digit: 36 gives textMode[6] = 3, cyan, and with bright 3 + 8 = 11.
  const int textMode[] = {0, 4, 2, 6, 1, 5, 3, 7};
  Rows rows;
  int foreground = 7;
  int background = 0;
  bool bright = false;
  // Only the form feed goes; the CR LF after it stays and makes row 0 an empty row, so the header
  // starts at row 1.
  std::istringstream lines(clr.substr(clr.starts_with('\f') ? 1 : 0));
  for (std::string line; std::getline(lines, line, '\n');) {
    // getline splits at LF and leaves the CR on the line, where it would otherwise be read as a
    // glyph.
    EXPECT_TRUE(line.ends_with('\r')) << line;
    line.pop_back();
    std::vector<Cell> row;
    for (std::size_t at = 0; at < line.size(); ++at) {
      if (line[at] != '\x1B') {
        // Bright is added when the cell is drawn and not stored in the colour, so it outlasts a
        // change of colour in either order of the parameters.
        row.push_back({std::string(cp437GlyphUtf8(static_cast<unsigned char>(line[at]))), foreground + (bright ? 8 : 0),
                       background});
        continue;
      }
      // For ESC [0;36m the m is at offset 6, so the 4 characters from offset 2 are taken: 0;36.
      const auto end = line.find('m', at);
      std::istringstream numbers(line.substr(at + 2, end - at - 2));
      for (std::string number; std::getline(numbers, number, ';');) {
        const int n = std::stoi(number);
        // Parameters act from left to right, so a leading 0 clears the old state before the rest
        // of the sequence sets the new one.
        if (n == 0) foreground = 7, background = 0, bright = false;
        if (n == 1) bright = true;
        if (n >= 30 && n <= 37) foreground = textMode[n - 30];
        if (n >= 40 && n <= 47) background = textMode[n - 40];
      }
      // Leaves the index on the m; the loop's increment then steps past it.
      at = end;
    }
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  // pageShows drops empty rows at the end in the same way, so the two row counts can be compared.
  return rows;
}

// Decodes in a single pass, so that &amp;lt; becomes &lt; and not a bare less-than sign. An entity
// outside these five fails the test and adds nothing to the text.
std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '&') {
      out += text[at];
      continue;
    }
    const auto end = text.find(';', at);
    const auto entity = text.substr(at, end - at + 1);
    if (entity == "&amp;") out += '&';
    else if (entity == "&lt;") out += '<';
    else if (entity == "&gt;") out += '>';
    else if (entity == "&quot;") out += '"';
    else if (entity == "&#39;") out += '\'';
    else ADD_FAILURE() << "unknown entity " << entity;
    at = end;
  }
  return out;
}

// The page's drawing read back: <pre ...>, a line break the parser drops, then each row's spans
// of class="fN bM" and a line break.
Rows pageShows(const std::string& page) {
  // Searching for the bracket from the tag's start skips whatever attributes the tag has.
  const auto start = page.find('>', page.find("<pre")) + 1;
  const auto end = page.find("</pre>");
  std::string_view rest = std::string_view(page).substr(start, end - start);
  EXPECT_TRUE(rest.starts_with('\n'));
  rest.remove_prefix(1);
  // Starts with one open row; each line break opens the next, so empty rows keep their place.
  Rows rows(1);
  while (!rest.empty()) {
    if (rest.front() == '\n') {
      rows.emplace_back();
      rest.remove_prefix(1);
      continue;
    }
    int foreground = -1;
    int background = -1;
    // sscanf needs a terminated string, which a view is not, hence the copy; 40 characters are
    // enough for the opening tag. The result 2 means that both colour numbers were read.
    if (std::sscanf(std::string(rest.substr(0, 40)).c_str(), "<span class=\"f%d b%d\">", &foreground, &background) !=
        2) {
      ADD_FAILURE() << "not a span: " << rest.substr(0, 40);
      // Nothing was consumed, so going on would meet the same text forever.
      break;
    }
    // The first closing bracket is the tag's own, as it comes before the span's text.
    const auto textStart = rest.find('>') + 1;
    const auto textEnd = rest.find("</span>");
    const std::string text = unescaped(rest.substr(textStart, textEnd - textStart));
    for (std::size_t at = 0; at < text.size();) {
      // Bytes of the form 10xxxxxx continue a character: ░ is E2 96 91, so length grows to 3 and
      // the three bytes make one cell.
      std::size_t length = 1;  // one UTF-8 character
      while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
      rows.back().push_back({text.substr(at, length), foreground, background});
      at += length;
    }
    // 7 is the length of the closing span tag.
    rest.remove_prefix(textEnd + 7);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Gives the text after the first open mark up to the next close mark. A missing open mark yields a
// text that names it, so the failed comparison shows what was not found.
std::string between(const std::string& page, const std::string& open, const std::string& close) {
  const auto start = page.find(open);
  if (start == std::string::npos) return "(no " + open + ")";
  const auto end = page.find(close, start);
  return page.substr(start + open.size(), end - start - open.size());
}

TEST(HtmlPage, DrawsTheColouredBulletinCellByCell) {
  for (const auto& tally : {workedExampleTally(), busyTally()}) {
    const auto scale = scaleOf(tally);
    const auto expected = terminalShows(bulletinText(tally, scale, BulletinForm::Coloured));
    // Ten rows stand around the chart, whose height depends on the tally. The sizes are asserted,
    // not just expected, because the loop below indexes both readings by row.
    ASSERT_EQ(expected.size(), 10 + static_cast<std::size_t>(scale.chartHeight));
    const auto shown = pageShows(pageOf(tally));
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) EXPECT_EQ(shown[row], expected[row]) << "row " << row;
  }
  // Spot checks that the model above sees the bulletin's colours: a bright cyan From line, a
  // yellow corner, bright red bars, a bright blue hour axis.
  const auto shown = pageShows(pageOf(workedExampleTally()));
  EXPECT_EQ(shown[1][19], (Cell{"F", 11, 0}));
  EXPECT_EQ(shown[4][3], (Cell{"╔", 14, 0}));
  // Each hour takes three columns from column 5, so hour 9 starts at 5 + 27 = 32; row 5 is the
  // chart's highest.
  EXPECT_EQ(shown[5][5 + 3 * 9], (Cell{"░", 12, 0}));
  EXPECT_EQ(shown[21][5], (Cell{"0", 9, 0}));
}

TEST(HtmlPage, TableHoldsTheTrueCountsAndShares) {
  const auto page = pageOf(busyTally());
  const auto body = between(page, "<tbody>\n", "</tbody>");
  // 500 calls: 1 is 0.2 %, 150 is 30.0 %, 99 is 19.8 %, 250 is 50.0 %.
  EXPECT_NE(body.find("<tr><th scope=\"row\">00</th><td>1</td><td>0.2</td></tr>\n"), std::string::npos) << body;
  EXPECT_NE(body.find("<tr><th scope=\"row\">05</th><td>150</td><td>30.0</td></tr>\n"), std::string::npos);
  EXPECT_NE(body.find("<tr><th scope=\"row\">06</th><td>99</td><td>19.8</td></tr>\n"), std::string::npos);
  EXPECT_NE(body.find("<tr><th scope=\"row\">07</th><td>0</td><td>0.0</td></tr>\n"), std::string::npos);
  EXPECT_NE(body.find("<tr><th scope=\"row\">23</th><td>250</td><td>50.0</td></tr>\n"), std::string::npos);
  // One line an hour from 00 to 23; the calls of hour 24 get no row and are missing from the total
  // of 500 too.
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 24);
  EXPECT_EQ(between(page, "<tfoot>\n", "</tfoot>"),
            "<tr><th scope=\"row\">Total</th><td>500</td><td>100.0</td></tr>\n");

  const auto facts = between(page, "<dl>\n", "</dl>");
  EXPECT_EQ(facts,
            "<dt>First caller</dt><dd>21</dd>\n"
            "<dt>Last caller</dt><dd>24</dd>\n"
            "<dt>The log covers</dt><dd>the calls since 01-02-97 08:15:00, the date and time of its header</dd>\n"
            "<dt>Page made</dt><dd><time datetime=\"2026-10-27T04:15:07\">2026-10-27 04:15:07</time></dd>\n");
}

// Ties are judged on the exact share. Neither 0.05 nor 0.15 has an exact binary form: the nearest
// double is slightly above the first and slightly below the second, so rounding a stored
// percentage would give 0.1 for both, not the 0.0 and 0.2 expected here.
TEST(HtmlPage, SharesRoundToTheNearestTenthTiesToEven) {
  struct Case {
    Real calls;
    Real total;
    std::string share;
  };
  // Of 16 calls, 1 is 6.25 % and 3 are 18.75 %; of 2000, 1 is 0.05 % and 3 are 0.15 %.
  const Case cases[] = {{1, 16, "6.2"},   {3, 16, "18.8"}, {12, 16, "75.0"}, {1, 2000, "0.0"},
                        {3, 2000, "0.2"}, {1, 3, "33.3"},  {2, 3, "66.7"},   {7, 7, "100.0"}};
  for (const auto& c : cases) {
    HourlyTally tally = workedExampleTally();
    tally.callsByHour = {};
    tally.callsByHour[3] = c.calls;
    // The remaining calls go to another hour to make up the total; for 7 of 7 that hour stays at
    // 0.
    tally.callsByHour[4] = c.total - c.calls;
    const auto body = between(pageOf(tally), "<tbody>\n", "</tbody>");
    // The cast drops the decimals that to_string would print for a floating-point count.
    EXPECT_NE(body.find("<th scope=\"row\">03</th><td>" + std::to_string(static_cast<int>(c.calls)) + "</td><td>" +
                        c.share + "</td>"),
              std::string::npos)
        << c.calls << " of " << c.total;
  }
}

TEST(HtmlPage, TitleShowsTheBoardNameAsText) {
  struct Case {
    std::string boardName;
    std::string title;
  };
  // Covers an empty name, which also turns the title's first letter into a capital, markup that
  // must stay text, code page 437 bytes turned into UTF-8, and a name cut to 120 characters with
  // an ellipsis.
  const Case cases[] = {
      {"My Board", "My Board calls by hour"},
      {"", "Calls by hour"},
      {"<script>alert(1)</script> & \"Co\"",
       "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Co&quot; calls by hour"},
      {"Caf\x82 \xB0\xB1", "Café ░▒ calls by hour"},  // code page 437
      {std::string(200, 'B'), std::string(120, 'B') + "… calls by hour"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(between(pageOf(workedExampleTally(), c.boardName), "<title>", "</title>"), c.title);
}

TEST(HtmlPage, TextsOfTheLogShowAsText) {
  HourlyTally tally = workedExampleTally();
  // The date already holds an entity: its ampersand must be escaped again, to &amp;amp;, or the
  // browser would show a character the log does not have.
  tally.logStartDate = "<b>&amp;";
  tally.logStartTime = "\"x'\xE1";
  const auto page = pageOf(tally);
  EXPECT_NE(page.find("<dd>the calls since &lt;b&gt;&amp;amp; &quot;x&#39;ß, the date and time of its header</dd>"),
            std::string::npos);
  // In the drawing too, where the From line shows them.
  const auto shown = pageShows(page);
  // The row's cells are joined first, since a change of colour may split the line into several
  // spans.
  std::string from;
  for (const auto& cell : shown[1]) from += cell.glyph;
  EXPECT_NE(from.find("From : <b>&amp; @ \"x'ß : Caller #  21"), std::string::npos) << from;
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

// The parameter is unsigned char because tolower is undefined for negative values, which the
// page's UTF-8 bytes could become as plain char.
std::string lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

TEST(HtmlPage, LoadsNothingAndStaysSmall) {
  // The largest page: every text at its longest, made of the characters that escape longest.
  HourlyTally tally = busyTally();
  tally.logStartDate = std::string(8, '"');
  tally.logStartTime = std::string(8, '&');
  tally.firstCaller = -1.234567e+30F;
  tally.lastCaller = -1.234567e+30F;
  tally.callsByHour[0] = 1.6e7F;
  // Escaped as &quot; the whole name would take 32767 × 6 = 196602 bytes, so the page meets the 64
  // KiB limit only if the name is cut.
  const std::string page = pageOf(tally, std::string(32767, '"'));
  EXPECT_LT(page.size(), 64u * 1024) << page.size();

  for (const auto& shown : {tally, workedExampleTally()}) {
    const std::string text = lowered(pageOf(shown));
    // Matched in lower case, so a tag or attribute in capitals is found as well.
    for (const std::string_view loads : {"src=", "url(", "@import", "<link", "<script", "<img", "<iframe", "<object"}) {
      EXPECT_EQ(text.find(loads), std::string::npos) << loads;
    }
    for (auto at = text.find("href="); at != std::string::npos; at = text.find("href=", at + 1)) {
      // The seven characters include the #, so links may lead only to places within the page.
      EXPECT_EQ(text.substr(at, 7), "href=\"#") << text.substr(at, 40);
    }
  }
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"));
  // With default-src 'none' the browser itself refuses every load; inline styles are the one
  // exception, as the page carries its own.
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" "
                      "content=\"default-src 'none'; style-src 'unsafe-inline'\">"),
            std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>\n"));
}

}  // namespace
}  // namespace horalux
