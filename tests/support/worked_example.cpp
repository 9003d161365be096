/*
 * Holds one small board in two forms that must agree: the finished bulletin as a table of lines,
 * and the tally it stands for. The table is turned into code page 437 line by line, then joined
 * into the file's bytes; the tally is written out by hand, not computed from the table. A change
 * to a count, caller number, date or time therefore has to be made in both.
 */
#include "support/worked_example.hpp"

#include "support/board.hpp"

namespace horalux::testing {

namespace {

// Each hour takes three columns from column 6, so the bar of hour 9 stands at 6 + 9 * 3 = 33 and
// that of hour 14 at 48. Both fill all 15 rows, as 3 and 1 of 4 calls are 75 and 25 percent, above
// the top row's 15. The form feed is a line of its own.
const char* const WorkedExampleLines[] = {
    "\f",
    "                   From : 01-02-97 @ 08:15:00 : Caller #  21",
    "                    TO  : 01-03-97 @ 09:30:00 : Caller #  24",
    "                               Total Callers :  4",
    " % ╔═════════════════════════════════════════════════════════════════════════╗",
    "15 ║                            ░░             ░░                            ║",
    "14 ║                            ░░             ░░                            ║",
    "13 ║                            ░░             ░░                            ║",
    "12 ║                            ░░             ░░                            ║",
    "11 ║                            ░░             ░░                            ║",
    "10 ║                            ░░             ░░                            ║",
    " 9 ║                            ░░             ░░                            ║",
    " 8 ║                            ░░             ░░                            ║",
    " 7 ║                            ░░             ░░                            ║",
    " 6 ║                            ░░             ░░                            ║",
    " 5 ║                            ░░             ░░                            ║",
    " 4 ║                            ░░             ░░                            ║",
    " 3 ║                            ░░             ░░                            ║",
    " 2 ║                            ░░             ░░                            ║",
    " 1 ║                            ░░             ░░                            ║",
    " % ╠═════════════════════════════════════════════════════════════════════════╣",
    "HR ║ 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 ║",
    "   ╠═════════════════════════════════════════════════════════════════════════╣",
    " # ║  0  0  0  0  0  0  0  0  0  3  0  0  0  0  1  0  0  0  0  0  0  0  0  0 ║",
    "   ╚═════════════════════════════════════════════════════════════════════════╝",
};

}  // namespace

// Columns line up by byte only after the conversion: a box or shade character takes several bytes
// in the source text but one in code page 437.
std::vector<std::string> workedExampleBbsLines() {
  std::vector<std::string> lines;
  for (const char* line : WorkedExampleLines) lines.push_back(cp437(line));
  return lines;
}

std::string workedExampleBbs() {
  std::string bytes;
  // The last line gets its CR LF too, and the form feed line becomes "\f\r\n".
  for (const auto& line : workedExampleBbsLines()) bytes += line + "\r\n";
  return bytes;
}

// Callers 21 to 24 are four, matching the 3 + 1 calls and the table's total. Only hours 9 and 14
// are set here; the table needs the others to be zero.
HourlyTally workedExampleTally() {
  HourlyTally tally;
  tally.callsByHour[9] = 3;
  tally.callsByHour[14] = 1;
  tally.firstCaller = 21;
  tally.lastCaller = 24;
  tally.logStartTime = "08:15:00";
  tally.logStartDate = "01-02-97";
  tally.scanTime = "09:30:00";
  tally.scanDate = "01-03-97";
  return tally;
}

}  // namespace horalux::testing
