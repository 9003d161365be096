#pragma once
// The caller log scan: the record rules and the reading loop. The loop is a template over the
// progress hook, so that the hook's code runs inside it rather than behind a virtual call a line.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/text_reader.hpp"
#include "scan/hourly_tally.hpp"
#include "scan/marker_search.hpp"
#include "text/ascii.hpp"
#include "text/clock.hpp"
#include "text/number.hpp"
#include "text/text_ops.hpp"
#include "text/text_value.hpp"

namespace horalux {

inline constexpr std::string_view CallerLogName = "\\callers.log";

// Hears the caller number while the scan seeks a record's call, only when it differs from the
// number heard before (the same number again would leave the progress line as it is), and once
// when the scan ends, however it ends: whatever the hook held back is due then. A hook that has
// aboutToRead() also hears, once per stretch of lines the reader gives, that the scan reads on
// (which may wait on a slow file system).
template <class Hook>
concept ProgressHook = requires(Hook& hook, Real lastCaller) {
  hook.callerNumber(lastCaller);
  hook.scanEnded();
};

template <class Hook>
void tellAboutToRead(Hook& hook) {
  if constexpr (requires { hook.aboutToRead(); }) hook.aboutToRead();
}

namespace scan_rules {

enum class ScanState { SeekingCall, AwaitingSeparator };

inline constexpr std::string_view CallerMarker = "CALLER";
inline constexpr std::size_t CallerNumberIndex = 8;  // column 9
inline constexpr std::string_view CallTimeMarker = "led at ";
inline constexpr std::size_t FirstCallTimeIndex = 14;  // column 15
inline constexpr std::size_t HourTextLength = 2;
inline constexpr std::string_view SeparatorMarker = "---";
inline constexpr std::size_t SeparatorIndex = 2;  // column 3

// midText(line, 3, 3) == "---"; a shorter line gives a shorter text, which cannot match.
inline bool isSeparator(std::string_view line) noexcept {
  return line.size() >= SeparatorIndex + SeparatorMarker.size() && line[SeparatorIndex] == '-' &&
         line[SeparatorIndex + 1] == '-' && line[SeparatorIndex + 2] == '-';
}

// A caller line (leftText(line, 6) == "CALLER") sets lastCaller, and firstCaller while that is
// still 0. A number that cannot be read is dropped: both callers stay as they were.
inline void takeCallerNumber(std::string_view line, HourlyTally& tally) noexcept {
  // midText(line, 9, n - 8): the rest of the line from column 9. A line of 6 or 7 characters
  // gives a negative length there, which midText refuses; one of 8 gives the empty text.
  if (line.size() < CallerNumberIndex) {
    ++tally.droppedCallerNumbers;
    return;
  }
  const auto value = textValue(line.substr(CallerNumberIndex));
  if (!value) {
    ++tally.droppedCallerNumbers;
    return;
  }
  // Stored as a single: a number well inside the single range is simply rounded; storeReal
  // decides near its edge and beyond.
  if (std::fabs(*value) <= 1e30) {
    tally.lastCaller = static_cast<Real>(*value);
  } else {
    const auto stored = storeReal(*value);
    if (!stored) {
      ++tally.droppedCallerNumbers;
      return;
    }
    tally.lastCaller = *stored;
  }
  if (tally.firstCaller == 0) tally.firstCaller = tally.lastCaller;
}

// The number of the caller line that begins at line in span. Most such lines hold digits alone from
// column 9 up to the CR that ends them: their end is the byte after the digits, found without the
// search for a line end, and the number is read by the same rules.
inline void takeCallerNumber(const LineSpan& span, const char* line, HourlyTally& tally) noexcept {
  const auto isBreak = [](char byte) noexcept { return byte == '\r' || byte == '\n'; };
  if (!isBreak(line[CallerMarker.size()]) && !isBreak(line[CallerMarker.size() + 1])) {
    const char* const digits = line + CallerNumberIndex;
    const char* past = digits;
    while (isDigit(*past)) ++past;
    // A CR right after a digit ends the line.
    if (past > digits && *past == '\r') {
      takeCallerNumber(LineSpan::keptLine(line, past), tally);
      return;
    }
  }
  takeCallerNumber(LineSpan::keptLine(line, span.lineEnd(line, line)), tally);
}

// The first index from column 15 on where "led at " begins, or npos: midText(line, c, 7) compared
// for c = 15, 16, ... Sixteen places are tried at once for the "d " in the middle of the marker,
// which rules out nearly every place; the few left are compared whole, in order.
// Inline in the scan's loop: it runs for most lines of a log.
[[gnu::always_inline]] inline std::size_t findCallTime(std::string_view line) noexcept {
  constexpr std::size_t Marker = CallTimeMarker.size();
  const char* const data = line.data();
  const std::size_t size = line.size();
  if (size < FirstCallTimeIndex + Marker) return std::string_view::npos;
  const std::size_t lastStart = size - Marker;
  auto matches = [&](std::size_t at) noexcept { return std::memcmp(data + at, CallTimeMarker.data(), Marker) == 0; };

#if defined(__SSE2__)
  // Places at .. at + 15 are tried with the bytes at + 2 .. at + 18.
  constexpr std::size_t Span = 16;
  constexpr std::size_t Reach = Span + 3;
  auto places = [&](std::size_t at) noexcept {
    const __m128i d =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 2)), _mm_set1_epi8('d'));
    const __m128i blank =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 3)), _mm_set1_epi8(' '));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(d, blank)));
  };
  auto firstMatch = [&](std::size_t at, unsigned found) noexcept {
    for (; found != 0; found &= found - 1) {
      const std::size_t candidate = at + static_cast<std::size_t>(std::countr_zero(found));
      if (candidate <= lastStart && matches(candidate)) return candidate;
    }
    return std::string_view::npos;
  };
  std::size_t at = FirstCallTimeIndex;
  for (; at + Reach <= size; at += Span) {
    if (const std::size_t match = firstMatch(at, places(at)); match != std::string_view::npos) return match;
  }
  if (at > lastStart) return std::string_view::npos;
  // The rest in one last span that ends with the line, leaving out the places already tried (a
  // line of 21 characters or more holds the span's first byte read).
  const std::size_t last = size - Reach;
  return firstMatch(last, places(last) & (~0U << (at - last)));
#else
  for (std::size_t at = FirstCallTimeIndex; at <= lastStart; ++at) {
    if (data[at + 2] == 'd' && matches(at)) return at;
  }
  return std::string_view::npos;
#endif
}

// Two digits, the usual hour, are their own value.
inline void countHour(char tens, char ones, HourlyTally& tally) noexcept {
  const int slot = (tens - '0') * 10 + (ones - '0');
  if (slot < HourSlotCount) {
    tally.callsByHour[static_cast<std::size_t>(slot)] += 1;
  } else {
    ++tally.droppedHours;
  }
}

// Counts the call whose "led at " begins at index at: the hour is the two characters behind the
// marker (midText(line, at + 8, 2)), fewer at the line's end. An hour that cannot be read or falls
// outside the slots counts nothing.
inline void countCall(std::string_view line, std::size_t at, HourlyTally& tally) noexcept {
  // Positions are 16-bit: for a marker at column 32761 (the last one a kept line allows) the
  // hour's column 32768 cannot be formed ("Overflow"), so no hour is read.
  if (at + 1 + CallTimeMarker.size() > static_cast<std::size_t>(MaxTextLength)) {
    ++tally.droppedHours;
    return;
  }
  const std::string_view hourText = line.substr(at + CallTimeMarker.size(), HourTextLength);
  if (hourText.size() == HourTextLength && isDigit(hourText[0]) && isDigit(hourText[1])) {
    countHour(hourText[0], hourText[1], tally);
    return;
  }
  if (const auto hour = textValue(hourText)) {
    if (const auto slot = roundHalfEven(*hour); slot && *slot >= 0 && *slot < HourSlotCount) {
      tally.callsByHour[static_cast<std::size_t>(*slot)] += 1;
      return;
    }
  }
  ++tally.droppedHours;
}

// A line examined while seeking the record's call; tell(callerLine, lastCaller) reaches the
// progress hook, callerLine saying whether this line could have changed the number. A value that
// a text or number rule cannot handle is dropped and the line goes on as usual.
template <class Tell>
inline void examineSeeking(std::string_view line, ScanState& state, HourlyTally& tally, Tell&& tell) {
  const bool callerLine = line.starts_with(CallerMarker);
  if (callerLine) takeCallerNumber(line, tally);
  tell(callerLine, tally.lastCaller);
  // The record's call: the first "led at " ends the search, whether or not its hour counts.
  if (const std::size_t at = findCallTime(line); at != std::string_view::npos) {
    countCall(line, at, tally);
    state = ScanState::AwaitingSeparator;
  }
}

// The lines of a stretch of whole lines, found by what they hold instead of visited one by one:
// while seeking a call only a line that begins with "C" or holds "led at " can act, while awaiting
// the separator only one that holds "---", and every line between such finds does nothing. Each
// find is checked against its line exactly as examineSeeking and isSeparator would check it, and
// the search goes on right behind it; a find in the rest of a line already done with is passed.
template <class Tell>
void examineSpan(const LineSpan& span, ScanState& state, HourlyTally& tally, Tell&& tell) {
  const char* const end = span.end();
  const char* at = span.begin();
  const char* done = nullptr;  // the start of a line already done with: finds in its rest are passed
  // A line start at or before the start of the line being searched: the caller line's, the one
  // after the separator's, or the span's. A find's column is at most its distance from here.
  const char* floor = at;
  while (at < end) {
    if (state == ScanState::AwaitingSeparator) {
      const char* const dashes = findSeparatorMarker(at, end);
      if (dashes == end) return;
      const char* const start = span.lineStart(dashes);
      const auto column = static_cast<std::size_t>(dashes - start);
      if (column < SeparatorIndex) {
        at = dashes + 1;  // a longer run of dashes may still reach column 3
        continue;
      }
      if (column == SeparatorIndex) state = ScanState::SeekingCall;
      at = LineSpan::nextLine(span.lineEnd(start, dashes));
      floor = at;
      continue;
    }
    // The line after a separator is most often a caller line: a "C" right here needs no search.
    const char* const found = *at == 'C' ? at : findCallerOrCallTime(at, end);
    if (found == end) return;
    if (*found == 'C') {
      // A caller line; the rest of it is still searched for the call, from column 15 on.
      if (std::string_view(found, static_cast<std::size_t>(end - found)).starts_with(CallerMarker) &&
          span.startsLine(found)) {
        takeCallerNumber(span, found, tally);
        tell(true, tally.lastCaller);
        floor = found;
      }
      at = found + 1;
      continue;
    }
    constexpr std::size_t HourEnd = CallTimeMarker.size() + HourTextLength;
    const auto reach = static_cast<std::size_t>(found - floor);
    if (reach < FirstCallTimeIndex) {
      at = found + 1;  // before column 15, which a later "led at " of the line may reach
      continue;
    }
    // Most call-time lines are short, their marker well inside what a line keeps and followed by
    // a two-digit hour: with no line break in the 14 bytes before the marker, its column is 15 or
    // more, and the line's start need not be looked for.
    if (reach + HourEnd <= MaxTextLength && LineSpan::noLineBreakBefore<FirstCallTimeIndex>(found) &&
        isDigit(found[CallTimeMarker.size()]) && isDigit(found[CallTimeMarker.size() + 1])) {
      countHour(found[CallTimeMarker.size()], found[CallTimeMarker.size() + 1], tally);
      state = ScanState::AwaitingSeparator;
      at = found + CallTimeMarker.size();
      continue;
    }
    // The line's first "led at " from at on: before column 15 it does not count and a later one
    // may; beyond what the line keeps, none can.
    const char* const start = span.lineStart(found);
    const auto column = static_cast<std::size_t>(found - start);
    if (start == done || column < FirstCallTimeIndex) {
      at = found + 1;
      continue;
    }
    // countCall reads no further than the hour: when the hour is two digits, within what the line
    // keeps, the line up to them serves, and its end need not be looked for.
    const bool hourWhole = column + HourEnd <= MaxTextLength && isDigit(found[CallTimeMarker.size()]) &&
                           isDigit(found[CallTimeMarker.size() + 1]);
    const std::string_view line =
        hourWhole ? std::string_view(start, column + HourEnd) : LineSpan::keptLine(start, span.lineEnd(start, found));
    if (column + CallTimeMarker.size() > line.size()) {
      at = found + 1;  // beyond what the line keeps
      done = start;
      continue;
    }
    countCall(line, column, tally);
    state = ScanState::AwaitingSeparator;
    done = start;
    at = found + CallTimeMarker.size();
  }
}

// Reads the header and takes the clock into tally; fails as reading the header fails ("Input past
// end of file" for a log with no line at all).
[[nodiscard]] Result<void> beginScan(TextReader& log, const Clock& clock, HourlyTally& tally);

}  // namespace scan_rules

// Reads the header, takes the clock, then examines every further line. The end of the data ends
// the scan quietly; a read error of the file system is handed back.
template <ProgressHook Hook>
[[nodiscard]] Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, Hook& progress) {
  using namespace scan_rules;
  HourlyTally tally;
  // However the scan ends, the hook hears it; the end of the data is a success.
  const auto ended = [&](const std::optional<RunFailure>& failure) -> Result<HourlyTally> {
    progress.scanEnded();
    if (failure && failure->kind != FailureKind::InputPastEndOfFile) return std::unexpected(*failure);
    return std::move(tally);  // the scan's last use of it
  };
  if (const auto begun = beginScan(log, clock, tally); !begun) return ended(begun.error());

  // Every further line, until the end of the data: most lines of a record are only looked at for
  // the separator. The hook hears a number only when it differs from the one it heard last: the
  // same number again would leave the progress line exactly as it is, and most lines repeat it.
  // Only a caller line changes it, so after the first line no other needs comparing.
  ScanState state = ScanState::SeekingCall;
  // The first line, always examined while seeking, tells the hook its number whatever it is.
  const auto first = log.readLine();
  if (!first) return ended(first.error());
  examineSeeking(*first, state, tally, [&](bool, Real caller) { progress.callerNumber(caller); });
  std::uint32_t toldBits = std::bit_cast<std::uint32_t>(tally.lastCaller);
  const auto tell = [&](bool callerLine, Real caller) {
    if (!callerLine) return;
    const auto bits = std::bit_cast<std::uint32_t>(caller);
    if (bits == toldBits) return;
    toldBits = bits;
    progress.callerNumber(caller);
  };
  const auto lines = log.forEachSpan(
      [&](const LineSpan& span) {
        examineSpan(span, state, tally, tell);
        tellAboutToRead(progress);  // the reader refills after a stretch: once a block, no line's cost
      },
      [&](std::string_view line) {
        if (state == ScanState::AwaitingSeparator) {
          if (isSeparator(line)) state = ScanState::SeekingCall;
          return;
        }
        examineSeeking(line, state, tally, tell);
      });
  return ended(lines ? std::nullopt : std::optional(lines.error()));
}

}  // namespace horalux
