#include "bulletin/html_page.hpp"

#include <array>
#include <charconv>
#include <cstdio>

#include "bulletin/ansi_drawing.hpp"
#include "bulletin/bulletin_text.hpp"
#include "text/cp437.hpp"
#include "text/number_text.hpp"

namespace horalux {
namespace {

constexpr std::string_view PageStart =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

// The sixteen colours of the PC's text mode; a cell's classes are f0-f15 (8 and above bright)
// and b0-b7. Line height 1 lets the frame's box characters join; the fonts first named have
// the box and shade characters. The drawing's 80 columns take 48.2 times its font size in those
// fonts (an advance of 0.602 em); its font size is the width between the body's paddings over
// 48.5, a little room to spare, at most 16 pixels: below 808 pixels of width (48.5 times 16, and
// the paddings' 32) it shrinks to fit, so that a phone shows it whole without scrolling
// sideways, while the table and the facts below keep the body's size.
constexpr std::string_view PageStyle =
    "<style>\n"
    ":root{color-scheme:dark}\n"
    "body{margin:0;padding:16px;background:#000;color:#aaa;"
    "font:16px/1.4 \"DejaVu Sans Mono\",\"Noto Sans Mono\",\"Liberation Mono\",Menlo,Consolas,monospace}\n"
    "pre{margin:0;font:inherit;line-height:1;font-size:min(16px,calc((100vw - 32px)/48.5))}\n"
    "table{border-collapse:collapse;margin:1.5em 0 1em}\n"
    "caption{text-align:left;padding-bottom:.4em;color:#fff}\n"
    "th,td{padding:0 .8em;text-align:right}\n"
    "thead th,tfoot th,tfoot td{border-style:solid;border-color:#555;border-width:1px 0}\n"
    "th{color:#fff;font-weight:normal}\n"
    "dl{display:grid;grid-template-columns:max-content auto;gap:0 1.5em;margin:0}\n"
    "dt{color:#fff}dd{margin:0}\n"
    ".f0{color:#000}.f1{color:#00a}.f2{color:#0a0}.f3{color:#0aa}"
    ".f4{color:#a00}.f5{color:#a0a}.f6{color:#a50}.f7{color:#aaa}\n"
    ".f8{color:#555}.f9{color:#55f}.f10{color:#5f5}.f11{color:#5ff}"
    ".f12{color:#f55}.f13{color:#f5f}.f14{color:#ff5}.f15{color:#fff}\n"
    ".b0{background:#000}.b1{background:#00a}.b2{background:#0a0}.b3{background:#0aa}"
    ".b4{background:#a00}.b5{background:#a0a}.b6{background:#a50}.b7{background:#aaa}\n"
    "</style>\n";

constexpr std::string_view PageEnd = "</body>\n</html>\n";

// A board name may be as long as any text; the title shows this much of it, which keeps the page
// small whatever the settings file holds.
constexpr std::size_t TitleNameLength = 120;

// Room for a usual page at once (the sample board's has 7.5 KB), so that building one seldom
// reallocates.
constexpr std::size_t PageSizeHint = std::size_t{16} * 1024;

void appendEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

// A code page 437 text as the characters it shows.
std::string shownText(std::string_view cp437) {
  std::string out;
  for (const char byte : cp437) appendEscaped(out, cp437GlyphUtf8(static_cast<unsigned char>(byte)));
  return out;
}

void appendNumber(std::string& out, long long number) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  out.append(digits.data(), end);
}

// The drawing's rows, each run of cells in the same colours one span.
void appendDrawing(std::string& out, const std::vector<std::vector<DrawnCell>>& rows) {
  out +=
      "<pre role=\"img\" aria-label=\"The bulletin: the share of the calls of each hour as a bar chart, "
      "with the counts below it\">\n";  // the parser drops this line break: the first row is kept
  for (const auto& row : rows) {
    for (std::size_t from = 0; from < row.size();) {
      std::size_t to = from + 1;
      while (to < row.size() && row[to].foreground == row[from].foreground &&
             row[to].background == row[from].background) {
        ++to;
      }
      out += "<span class=\"f";
      appendNumber(out, row[from].foreground);
      out += " b";
      appendNumber(out, row[from].background);
      out += "\">";
      for (std::size_t at = from; at < to; ++at) appendEscaped(out, cp437GlyphUtf8(row[at].character));
      out += "</span>";
      from = to;
    }
    out += '\n';
  }
  out += "</pre>\n";
}

// An hour's share of the calls in tenths of a percent, rounded as the chart's percentages are.
Result<std::string> shareText(Real calls, Real total) {
  const auto share = divide(static_cast<Wide>(calls) * 1000, total);
  if (!share) return std::unexpected(share.error());
  const auto tenths = roundHalfEven(*share);
  if (!tenths) return std::unexpected(tenths.error());
  std::string text;
  appendNumber(text, *tenths / 10);
  text += '.';
  appendNumber(text, *tenths % 10);
  return text;
}

// A caller number as the bulletin writes it, without the blank of its sign.
std::string callerText(Real caller) {
  std::string text = numberText(caller);
  if (text.starts_with(' ')) text.erase(0, 1);
  return text;
}

void appendRow(std::string& out, std::string_view header, Real calls, std::string_view share) {
  out += "<tr><th scope=\"row\">";
  out += header;
  out += "</th><td>";
  appendNumber(out, static_cast<long long>(calls));  // a whole number, in full
  out += "</td><td>";
  out += share;
  out += "</td></tr>\n";
}

Result<void> appendTable(std::string& out, const HourlyTally& tally, const ChartScale& scale) {
  out +=
      "<table>\n<caption>Calls of each hour</caption>\n"
      "<thead><tr><th scope=\"col\">Hour</th><th scope=\"col\">Calls</th><th scope=\"col\">Share (%)</th></tr>"
      "</thead>\n<tbody>\n";
  for (int hour = 0; hour < HoursShown; ++hour) {
    const Real calls = tally.callsByHour[static_cast<std::size_t>(hour)];
    const auto share = shareText(calls, scale.totalCalls);
    if (!share) return std::unexpected(share.error());
    const std::array<char, 2> digits{static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10)};
    appendRow(out, {digits.data(), digits.size()}, calls, *share);
  }
  out += "</tbody>\n<tfoot>\n";
  appendRow(out, "Total", scale.totalCalls, "100.0");
  out += "</tfoot>\n</table>\n";
  return {};
}

// The local time as ISO 8601 writes it, for readers and in the <time> element for machines.
std::string madeAtText(const ClockReading& made) {
  std::array<char, 48> date{};
  std::array<char, 48> time{};
  std::snprintf(date.data(), date.size(), "%04d-%02d-%02d", made.year, made.month, made.day);
  std::snprintf(time.data(), time.size(), "%02d:%02d:%02d", made.hour, made.minute, made.second);
  return std::string("<time datetime=\"") + date.data() + 'T' + time.data() + "\">" + date.data() + ' ' + time.data() +
         "</time>";
}

void appendFact(std::string& out, std::string_view term, std::string_view value) {
  out += "<dt>";
  out += term;
  out += "</dt><dd>";
  out += value;
  out += "</dd>\n";
}

// The log covers the calls since the date and time of its header line; the page is made when
// the run reads it (the time of no call).
void appendFacts(std::string& out, const HourlyTally& tally, const ClockReading& made) {
  out += "<dl>\n";
  appendFact(out, "First caller", callerText(tally.firstCaller));
  appendFact(out, "Last caller", callerText(tally.lastCaller));
  appendFact(out, "The log covers",
             "the calls since " + shownText(tally.logStartDate) + ' ' + shownText(tally.logStartTime) +
                 ", the date and time of its header");
  appendFact(out, "Page made", madeAtText(made));
  out += "</dl>\n";
}

}  // namespace

Result<std::string> htmlPage(std::string_view boardName, const HourlyTally& tally, const ChartScale& scale,
                             const ClockReading& made) {
  std::string out;
  out.reserve(PageSizeHint);
  out += PageStart;
  out += "<title>";
  if (boardName.empty()) {
    out += "Calls by hour";
  } else {
    out += shownText(boardName.substr(0, TitleNameLength));
    if (boardName.size() > TitleNameLength) out += "\xE2\x80\xA6";  // …
    out += " calls by hour";
  }
  out += "</title>\n";
  out += PageStyle;
  out += "</head>\n<body>\n<main>\n";
  appendDrawing(out, drawAnsi(bulletinText(tally, scale, BulletinForm::Coloured)));
  if (auto table = appendTable(out, tally, scale); !table) return std::unexpected(table.error());
  appendFacts(out, tally, made);
  out += "</main>\n";
  out += PageEnd;
  return out;
}

}  // namespace horalux
