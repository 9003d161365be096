/*
 * Reduces a bulletin to the few facts a test compares, and builds caller logs as text. Reading
 * cuts the bulletin into CR LF lines, checks its frame and then takes values by line and column,
 * throwing when the shape does not fit. The log builder collects everything in one byte string:
 * the header goes in at construction, and later calls append lines and return the builder, so they
 * can be chained.
 */
#include "support/bulletin_reading.hpp"

#include <stdexcept>
#include <vector>

namespace horalux::testing {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start != text.size()) throw std::runtime_error("bulletin does not end with CR LF");
  return lines;
}

std::string trimmedFront(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

BulletinFacts readBulletin(const std::string& bbs) {
  const auto lines = splitLines(bbs);
  if (lines.size() < 10 || lines[0] != "\f") throw std::runtime_error("not a bulletin");
  BulletinFacts facts;
  facts.fromLine = trimmedFront(lines[1]);
  // Without the label find gives npos, and substr then throws std::out_of_range.
  facts.toLine = lines[2].substr(lines[2].find(" TO  : "));
  facts.totalLine = trimmedFront(lines[3]);
  // Ten lines are frame, so a bulletin of 25 lines has 15 chart rows.
  facts.chartRows = static_cast<int>(lines.size()) - 10;
  const std::string& counts = lines[lines.size() - 2];
  const std::string countsLabel = " # \xBA ";
  if (counts.size() != 78 || counts.compare(0, countsLabel.size(), countsLabel) != 0) {
    throw std::runtime_error("no counts line");
  }
  // Cells are two characters wide and three apart behind the five-byte label: hour 0 starts at
  // column 5, hour 23 at 74.
  for (int hour = 0; hour < 24; ++hour) facts.countCells[hour] = counts.substr(5 + 3 * hour, 2);
  return facts;
}

std::string withoutColours(const std::string& clr) {
  std::string plain;
  for (std::size_t i = 0; i < clr.size(); ++i) {
    if (clr[i] == '\x1B') {
      // Leaves i on the closing m, which the loop's own step then passes.
      i = clr.find('m', i);
      if (i == std::string::npos) throw std::runtime_error("unterminated colour sequence");
      continue;
    }
    plain += clr[i];
  }
  return plain;
}

CallerLog::CallerLog(const std::string& startTime, const std::string& startDate) {
  std::string header = "*** Cedar Hollow BBS caller log from";  // 36 characters
  // Keeps the start time at offset 36 even if the text before it changes length.
  header.resize(36, ' ');
  bytes_ = header + startTime + " on " + startDate + "\r\n";
}

CallerLog& CallerLog::record(int caller, const std::string& hour) {
  line("CALLER  " + std::to_string(caller));
  line("  Name : Test Caller " + std::to_string(caller) + "   Baud : 14400");
  line("    Connection called at " + hour + ":07:30");
  return line("  ------------------------------------------------------------");
}

CallerLog& CallerLog::line(const std::string& text) {
  bytes_ += text + "\r\n";
  return *this;
}

}  // namespace horalux::testing
