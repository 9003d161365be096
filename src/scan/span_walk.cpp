#include "scan/span_walk.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/byte_masks.hpp"

namespace horalux::scan_rules {

namespace {

const VectorRoad Road = fastestVectorRoad();

// The places where a rule may act: while seeking, the "CA" a caller line begins with (whether it
// begins a line is left to the rules) and an "l?d a" that may begin "led at "; while awaiting, a
// "---".
const char* findCallerOrCallTime(const char* from, const char* end) noexcept {
  return findPattern<"CA", "l?d a">(Road, from, end);
}
const char* findSeparatorMarker(const char* from, const char* end) noexcept {
  return findPattern<"---">(Road, from, end);
}

// The CR that ends the line beginning at start, looked for from `from` on: the first CR, unless an
// LF of the line stands right before it.
const char* lineEndFrom(const LineSpan& span, const char* start, const char* from) noexcept {
  const char* const cr = findPattern<"\r">(Road, from, span.end());
  if (cr == span.end() || cr[-1] == '\n') return span.lineEnd(start, from);
  return cr;
}

bool isBreak(char byte) noexcept { return byte == '\r' || byte == '\n'; }

// Whether none of the 14 bytes before at is a line break: then the line holding at began at least
// 14 bytes before it. They all lie in the stretch. Two overlapping 8-byte words are tested for a
// CR or an LF byte at once.
bool noBreakBefore14(const char* at) noexcept {
  constexpr std::uint64_t Ones = 0x0101010101010101;
  constexpr std::uint64_t Highs = 0x8080808080808080;
  const auto hasByte = [](std::uint64_t word, char byte) {
    const std::uint64_t unlike = word ^ (Ones * static_cast<unsigned char>(byte));
    return ((unlike - Ones) & ~unlike & Highs) != 0;
  };
  std::uint64_t words[2];
  std::memcpy(&words[0], at - 14, 8);
  std::memcpy(&words[1], at - 8, 8);
  return !hasByte(words[0], '\r') && !hasByte(words[0], '\n') && !hasByte(words[1], '\r') && !hasByte(words[1], '\n');
}

// The end of the caller line that begins at start. Most such lines hold digits alone from column 9
// up to the CR that ends them: that CR, right after the digits, ends the line.
const char* callerLineEnd(const LineSpan& span, const char* start) noexcept {
  const char* past = start + CallerMarker.size();
  if (!isBreak(past[0]) && !isBreak(past[1])) {
    const char* const digits = past + 2;
    for (past = digits; *past >= '0' && *past <= '9';) ++past;
    if (past > digits && *past == '\r') return past;
  }
  return span.lineEnd(start, start);
}

// The line around a place, once found: the places of one long line need its start only once.
class LineAround {
 public:
  explicit LineAround(const LineSpan& span) noexcept : span_(span) {}
  // The line that holds at, which lies at or after the last one asked for.
  [[nodiscard]] std::string_view line(const char* at) noexcept {
    if (at >= cr_) {
      start_ = span_.lineStart(at);
      cr_ = span_.lineEnd(start_, at);
    }
    return LineSpan::keptLine(start_, cr_);
  }
  [[nodiscard]] const char* start() const noexcept { return start_; }
  [[nodiscard]] const char* cr() const noexcept { return cr_; }

 private:
  const LineSpan& span_;
  const char* start_ = nullptr;
  const char* cr_ = nullptr;
};

}  // namespace

// From one place where a rule can act to the next: while seeking, a line that begins with "CA" or
// holds "l?d a"; while awaiting, one that holds "---". Every line between such places does nothing.
// Each place is taken to its rule with its line, or with the few bytes around it that stand for
// its line where its column is known to count; the search goes on right behind it.
void walkSpan(const LineSpan& span, RecordScan& scan) noexcept {
  const char* const end = span.end();
  const char* at = span.begin();
  // At or before the start of the line being searched: the caller line's, the one after the
  // separator's, or the span's. A place's column is at most its distance from here.
  const char* floor = at;
  LineAround around(span);
  while (at < end) {
    if (!scan.seeking()) {
      const char* const dashes = findSeparatorMarker(at, end);
      if (dashes == end) return;
      // Most often the dashes stand at column 3: the line's first five bytes are all the rule reads.
      if (dashes - span.begin() >= static_cast<std::ptrdiff_t>(SeparatorIndex) && !isBreak(dashes[-1]) &&
          !isBreak(dashes[-2]) && span.startsLine(dashes - SeparatorIndex) &&
          isSeparator(std::string_view(dashes - SeparatorIndex, SeparatorIndex + 3))) {
        scan.endRecord();
        at = LineSpan::nextLine(lineEndFrom(span, dashes - SeparatorIndex, dashes + 3));
        floor = at;
        continue;
      }
      const std::string_view line = around.line(dashes);
      const auto column = static_cast<std::size_t>(dashes - around.start());
      if (column < SeparatorIndex) {
        at = dashes + 1;  // a longer run of dashes may still reach column 3
        continue;
      }
      // Dashes further in are no separator's, and the line is done with: even the line whose call
      // was just counted, whose own columns 3 to 5 the rule does not look at.
      if (column == SeparatorIndex && isSeparator(line)) scan.endRecord();
      at = LineSpan::nextLine(around.cr());
      floor = at;
      continue;
    }
    // The line after a separator is most often a caller line: a "C" right here needs no search.
    const char* const found = *at == 'C' ? at : findCallerOrCallTime(at, end);
    if (found == end) return;
    at = found + 1;
    if (*found == 'C') {
      // A caller line; the rest of it is still searched for the call.
      const std::string_view head(found, std::min(CallerMarker.size(), static_cast<std::size_t>(end - found)));
      if (isCallerLine(head) && span.startsLine(found)) {
        scan.takeCaller(LineSpan::keptLine(found, callerLineEnd(span, found)));
        floor = found;
      }
      continue;
    }
    static_assert(FirstCallTimeIndex == 14);
    const auto reach = static_cast<std::size_t>(found - floor);
    if (reach < FirstCallTimeIndex) continue;  // before column 15, which a later "led at " may reach
    // With no line break in the 14 bytes before it, well within what a line keeps, its column
    // counts, and the marker with its hour stands for the line.
    constexpr std::size_t HourEnd = CallTimeMarker.size() + 2;
    if (reach + HourEnd <= MaxTextLength && end - found > static_cast<std::ptrdiff_t>(HourEnd) &&
        noBreakBefore14(found) && found[CallTimeMarker.size()] != '\r' && found[CallTimeMarker.size() + 1] != '\r') {
      const std::string_view tail(found - FirstCallTimeIndex, FirstCallTimeIndex + HourEnd);
      if (callTimeAt(tail, FirstCallTimeIndex)) scan.countCallAt(tail, FirstCallTimeIndex);
      continue;
    }
    // Its line's first "led at " from column 15 on counts; one before may be followed by one that
    // does.
    const std::string_view line = around.line(found);
    const auto column = static_cast<std::size_t>(found - around.start());
    if (callTimeAt(line, column)) scan.countCallAt(line, column);
  }
}

}  // namespace horalux::scan_rules
