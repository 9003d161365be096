#pragma once
// The scan's fast path, over a stretch of whole lines of the reader's block. Inline, with the
// rules and the hook's step, so that they run inside its loop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "files/line_span.hpp"
#include "scan/byte_patterns.hpp"
#include "scan/progress_hook.hpp"
#include "scan/record_rules.hpp"

namespace horalux::scan_rules {

namespace span_walk {

// The searches by the fastest vector variant the processor has, chosen on first use. A "CA" they
// find may stand anywhere in a line: whether it begins one is left to the rules.
[[nodiscard]] const PatternSearches& searches() noexcept;

// The CR that ends the line beginning at start, looked for from `from` on: the first CR, unless an
// LF of the line stands right before it.
inline const char* lineEndFrom(const LineSpan& span, const PatternSearches& find, const char* start,
                               const char* from) noexcept {
  const char* const cr = find.cr(from, span.end());
  if (cr == span.end() || cr[-1] == '\n') return span.lineEnd(start, from);
  return cr;
}

inline bool isBreak(char byte) noexcept { return byte == '\r' || byte == '\n'; }

// Whether none of the FirstCallTimeIndex bytes before at is a line break: then the line holding at
// began at least that far before it, and a marker at at stands at column 15 or later. They all lie
// in the stretch. Two overlapping 8-byte words are tested at once for a byte below 0Eh, which a CR
// (0Dh) and an LF (0Ah) are: a TAB or another control byte there sends the place the exact way,
// which finds its line's start.
inline bool noBreakBeforeCallTimeColumn(const char* at) noexcept {
  constexpr std::size_t Word = 8;
  static_assert(FirstCallTimeIndex > Word && FirstCallTimeIndex <= 2 * Word, "two words cover the bytes");
  constexpr std::uint64_t Ones = 0x0101010101010101;
  constexpr std::uint64_t Highs = 0x8080808080808080;
  constexpr std::uint64_t Below = Ones * 0x0E;
  static_assert('\r' < 0x0E && '\n' < 0x0E);
  const auto hasByteBelow = [](std::uint64_t word) { return ((word - Below) & ~word & Highs) != 0; };
  std::uint64_t words[2];
  std::memcpy(&words[0], at - FirstCallTimeIndex, Word);
  std::memcpy(&words[1], at - Word, Word);
  return !hasByteBelow(words[0]) && !hasByteBelow(words[1]);
}

// The start of the line that holds the dashes at `dashes` when they stand in its first three
// columns, with no line break before them in it; else nullptr. Column 3 first, the usual one.
inline const char* nearLineStart(const LineSpan& span, const char* dashes) noexcept {
  const std::ptrdiff_t before = dashes - span.begin();
  if (before >= 2 && !isBreak(dashes[-1]) && !isBreak(dashes[-2]) && span.startsLine(dashes - 2)) return dashes - 2;
  if (span.startsLine(dashes)) return dashes;
  if (before >= 1 && !isBreak(dashes[-1]) && span.startsLine(dashes - 1)) return dashes - 1;
  return nullptr;
}

// The end of the caller line that begins at start: the same search for a CR from behind its
// "CALLER", which holds none. Most caller lines are short, and the CR right behind their digits
// ends them.
inline const char* callerLineEnd(const LineSpan& span, const PatternSearches& find, const char* start) noexcept {
  return lineEndFrom(span, find, start, start + CallerMarker.size());
}

// The line around a place, once found: the places of one long line need its start only once.
class LineAround {
 public:
  // Before the first line is asked for, no line is known: the span's start is taken as the end
  // of one, which any place lies at or after.
  explicit LineAround(const LineSpan& span) noexcept : span_(span), start_(span.begin()), cr_(span.begin()) {}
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
  const char* start_;
  const char* cr_;
};

// Where the walk over a stretch stands: the next byte to search from, and a place at or before
// the start of the line being searched (the caller line's, the one after the separator's, or the
// span's), so that a place's column is at most its distance from there.
struct WalkPosition {
  const char* at;
  const char* lineBound;
};

// While awaiting: on from the next "---" to the line after its line, ending the record there
// when the line is a separator. False when the stretch holds no further "---".
template <class Scan>
[[gnu::always_inline]] inline bool awaitSeparator(const LineSpan& span, const PatternSearches& find, LineAround& around,
                                                  WalkPosition& walk, Scan& scan) noexcept {
  const char* const end = span.end();
  const char* const dashes = find.separatorMarker(walk.at, end);
  if (dashes == end) return false;
  // Most often the dashes stand in the line's first three columns: its first five bytes are all
  // the rule reads (a line that ends sooner holds a CR there, which is no dash either), and the
  // line's end lies past the dashes.
  constexpr std::size_t Head = SeparatorIndex + SeparatorMarker.size();
  if (const char* const start = nearLineStart(span, dashes);
      start != nullptr && end - start >= static_cast<std::ptrdiff_t>(Head)) {
    if (isSeparator(std::string_view(start, Head))) scan.endRecord();
    walk.at = LineSpan::nextLine(lineEndFrom(span, find, start, dashes + SeparatorMarker.size()));
    walk.lineBound = walk.at;
    return true;
  }
  const std::string_view line = around.line(dashes);
  const auto column = static_cast<std::size_t>(dashes - around.start());
  if (column < SeparatorIndex) {
    walk.at = dashes + 1;  // a longer run of dashes may still reach column 3
    return true;
  }
  // Dashes further in are no separator's, and the line is done with: even the line whose call was
  // just counted, whose own columns 3 to 5 the rule does not look at.
  if (column == SeparatorIndex && isSeparator(line)) scan.endRecord();
  walk.at = LineSpan::nextLine(around.cr());
  walk.lineBound = walk.at;
  return true;
}

// While seeking: on from the next "CA" or "l?d?a" to right behind it, taking a caller line's
// number or counting a call there. False when the stretch holds no further place.
template <class Scan>
[[gnu::always_inline]] inline bool seekCall(const LineSpan& span, const PatternSearches& find, LineAround& around,
                                            WalkPosition& walk, Scan& scan) noexcept {
  const char* const end = span.end();
  // The line after a separator is most often a caller line: a "C" right here needs no search.
  const char* const found = *walk.at == CallerMarker[0] ? walk.at : find.callerOrCallTime(walk.at, end);
  if (found == end) return false;
  walk.at = found + 1;
  if (*found == CallerMarker[0]) {
    // A caller line; the rest of it is still searched for the call.
    const std::string_view head(found, std::min(CallerMarker.size(), static_cast<std::size_t>(end - found)));
    if (isCallerLine(head) && span.startsLine(found)) {
      scan.takeCaller(LineSpan::keptLine(found, callerLineEnd(span, find, found)));
      walk.lineBound = found;
    }
    return true;
  }
  const auto maxColumn = static_cast<std::size_t>(found - walk.lineBound);
  if (maxColumn < FirstCallTimeIndex) return true;  // before column 15, which a later "led at " may reach
  // With no line break in the bytes before it that reach column 15, well within what a line
  // keeps, its column counts, and the marker with its hour is read in place of the line.
  constexpr std::size_t HourEnd = CallTimeMarker.size() + HourTextLength;
  if (maxColumn + HourEnd <= MaxTextLength && end - found > static_cast<std::ptrdiff_t>(HourEnd) &&
      noBreakBeforeCallTimeColumn(found) && found[CallTimeMarker.size()] != '\r' &&
      found[CallTimeMarker.size() + 1] != '\r') {
    const std::string_view tail(found - FirstCallTimeIndex, FirstCallTimeIndex + HourEnd);
    if (callTimeAt(tail, FirstCallTimeIndex)) scan.countCallAt(tail, FirstCallTimeIndex);
    return true;
  }
  // Its line's first "led at " from column 15 on counts; one before may be followed by one that
  // does.
  const std::string_view line = around.line(found);
  const auto column = static_cast<std::size_t>(found - around.start());
  if (callTimeAt(line, column)) scan.countCallAt(line, column);
  return true;
}

// From one place where a rule can act to the next: while seeking, a line that begins with "CA" or
// holds "l?d?a"; while awaiting, one that holds "---". Every line between such places does nothing.
// Each place is taken to its rule with its line, or with the few bytes around it, read in place
// of its line, where its column is known to count; the search goes on right behind it.
template <class Scan>
[[gnu::always_inline]] inline void walkPlaces(const LineSpan& span, Scan& scan) noexcept {
  // A copy, whose three pointers then stay in registers.
  const PatternSearches find = searches();
  WalkPosition walk{span.begin(), span.begin()};
  LineAround around(span);
  while (walk.at < span.end()) {
    const bool more =
        scan.seeking() ? seekCall(span, find, around, walk, scan) : awaitSeparator(span, find, around, walk, scan);
    if (!more) return;
  }
}

}  // namespace span_walk

// Every line of the stretch, exactly as RecordScan::examineLine would take them one by one.
template <ProgressHook Hook>
void walkSpan(const LineSpan& span, RecordScan<Hook>& carried) noexcept {
  // On a copy that no call of the walk can reach, so that its state stays in registers.
  RecordScan scan = carried;
  span_walk::walkPlaces(span, scan);
  carried = scan;
}

}  // namespace horalux::scan_rules
