#pragma once
// Reads back what a .BBS bulletin says, so whole-program tests can state expected counts.
#include <array>
#include <string>

namespace horalux::testing {

struct BulletinFacts {
  std::string fromLine;  // without the centring blanks
  std::string toLine;
  std::string totalLine;
  std::array<std::string, 24> countCells;  // " 0" .. "99", "LG"
  int chartRows = 0;
};

// Throws when the text is not shaped like a bulletin.
[[nodiscard]] BulletinFacts readBulletin(const std::string& bbs);

// The .CLR text without its colour sequences.
[[nodiscard]] std::string withoutColours(const std::string& clr);

// A caller log built record by record, for whole-program tests.
class CallerLog {
 public:
  // A header line with the log's start time at column 37 and its date at column 49.
  explicit CallerLog(const std::string& startTime = "08:15:00", const std::string& startDate = "01-02-97");
  // A caller line, a detail line, a call-time line at the given hour text, a separator.
  CallerLog& record(int caller, const std::string& hour);
  CallerLog& line(const std::string& text);  // any line, CR LF added
  [[nodiscard]] const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace horalux::testing
