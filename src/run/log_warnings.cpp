/*
 * Turns what a finished scan left in the tally, and where the reader stopped, into sentences for
 * the operator. logWarnings only reads its arguments and builds the texts, so it needs no console
 * or file; warnAboutLog takes the end of the data from the reader and hands each text on as a
 * diagnostic. Nothing here fails the run or alters the tally. The small helpers keep number and
 * wording in agreement.
 */
#include "run/log_warnings.hpp"

#include <cstddef>

#include "run/diagnostics.hpp"
#include "text/ascii.hpp"
#include "text/diagnostic_text.hpp"

namespace horalux {

namespace {

// hh:mm:ss or mm-dd-yy: two digits, the separator, two digits, the separator, two digits.
bool hasClockForm(std::string_view text, char separator) {
  // Checked first, so that the indexes below stay in range; an empty text fails here.
  if (text.size() != 8) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the form is judged, not the range: "99:99:99" passes, "9:05:00" fails on its length.
    if (i == 2 || i == 5 ? text[i] != separator : !isDigit(text[i])) return false;
  }
  return true;
}

// The text quoted as it stands, in the form every diagnostic shows a text of the log.
std::string shownAsItStands(std::string_view text) { return '"' + diagnosticTextOfCp437(text) + '"'; }

std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// Where the first of count values stands.
std::string inLine(std::uint64_t count, std::uint64_t line) {
  return std::string(count == 1 ? "in line " : "the first in line ") + std::to_string(line);
}

}  // namespace

std::vector<std::string> logWarnings(const HourlyTally& tally, LogEnd end) {
  std::vector<std::string> warnings;
  // A mark on the last byte cuts nothing off: in a file of 100 bytes offset 99 gives no warning
  // (99 + 1 is not below 100), offset 98 does. Either value unknown, nothing is said.
  if (end.endMarkOffset && end.fileSize && *end.endMarkOffset + 1 < *end.fileSize) {
    warnings.push_back("a 1Ah byte at offset " + std::to_string(*end.endMarkOffset) +
                       " ends the data, but the file holds " + std::to_string(*end.fileSize) +
                       " bytes: the rest was not read");
  }
  if (tally.headerDroppedLineFeed) {
    warnings.emplace_back(
        "the header line holds an LF byte: the log's lines end with LF alone, so it reads as one line "
        "(they must end with CR LF)");
  }
  // A log with no line at all has no header to judge: the scan took no clock reading for it.
  const bool headerRead = !tally.scanTime.empty();
  if (headerRead && !hasClockForm(tally.logStartTime, ':')) {
    warnings.push_back("the header's time at column 37 is " + shownAsItStands(tally.logStartTime) +
                       ", not of the form hh:mm:ss; the bulletins show it as it stands");
  }
  if (headerRead && !hasClockForm(tally.logStartDate, '-')) {
    warnings.push_back("the header's date at column 49 is " + shownAsItStands(tally.logStartDate) +
                       ", not of the form mm-dd-yy; the bulletins show it as it stands");
  }
  if (const auto count = tally.droppedCallerNumbers; count != 0) {
    warnings.push_back(counted(count, "caller number", "caller numbers") + " could not be read and " +
                       (count == 1 ? "was" : "were") + " dropped");
  }
  if (const auto count = tally.droppedHours; count != 0) {
    warnings.push_back("the hour of " + counted(count, "call", "calls") +
                       " could not be read or lay outside 0 to 24: " + (count == 1 ? "it was" : "they were") +
                       " not counted");
  }
  if (const auto count = tally.noDigitCallerNumbers; count != 0) {
    warnings.push_back(counted(count, "caller number", "caller numbers") + (count == 1 ? " holds" : " hold") +
                       " no digit and " + (count == 1 ? "reads" : "read") + " as 0, " +
                       inLine(count, tally.firstNoDigitCallerLine));
  }
  if (const auto count = tally.noDigitHours; count != 0) {
    warnings.push_back((count == 1 ? "the hour of " : "the hours of ") + counted(count, "call", "calls") +
                       (count == 1 ? " holds" : " hold") + " no digit and " +
                       (count == 1 ? "reads as 0: it counts" : "read as 0: they count") + " at hour 00, " +
                       inLine(count, tally.firstNoDigitHourLine));
  }
  return warnings;
}

void warnAboutLog(RunContext& run, std::string_view logFile, const HourlyTally& tally, const TextReader& log) {
  // The reader is asked here, so it must still be open: runPhases calls this after the scan and
  // before discardAll.
  for (const auto& warning : logWarnings(tally, {log.endMarkOffset(), log.fileSize()})) {
    writeDiagnostic(run, warningDiagnostic(logFile, warning));
  }
}

}  // namespace horalux
