#pragma once
// A stretch of whole lines of the reader's block, for a reader of lines that looks at only a few
// of them: it can search the stretch as bytes and ask where the line around a find begins and ends.
// Every line in it ends with a CR that has its next byte in the block (the LF that belongs to the
// CR, when there is one, is in the stretch), and no line holds a NUL or a 1Ah, so each line is
// exactly its bytes up to that CR, cut to the length a line keeps. The byte rules that decide
// where a line ends live here, not with whoever searches.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/text_ops.hpp"

namespace horalux {

namespace line_chains {

// Eight LF CR pairs, compared 16 bytes a step: a run of LF CR pairs, each CR of which the LF
// before it keeps in its line, is passed over at about the speed of a byte search.
inline constexpr char Pairs[] = "\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r";
inline constexpr std::size_t PairsSize = sizeof Pairs - 1;

// The last CR of the chain "CR LF CR LF ... CR" that begins with the CR at cr, not past end.
[[nodiscard]] inline const char* chainEnd(const char* cr, const char* end) noexcept {
  while (end - cr > static_cast<std::ptrdiff_t>(PairsSize) && std::memcmp(cr + 1, Pairs, PairsSize) == 0) {
    cr += PairsSize;
  }
  while (end - cr > 2 && cr[1] == '\n' && cr[2] == '\r') cr += 2;
  return cr;
}

// The first CR of the chain that ends with the CR at cr, not before begin.
[[nodiscard]] inline const char* chainStart(const char* begin, const char* cr) noexcept {
  while (cr - begin >= static_cast<std::ptrdiff_t>(PairsSize) && std::memcmp(cr - PairsSize, Pairs, PairsSize) == 0) {
    cr -= PairsSize;
  }
  while (cr - begin >= 2 && cr[-1] == '\n' && cr[-2] == '\r') cr -= 2;
  return cr;
}

}  // namespace line_chains

class LineSpan {
 public:
  // begin is the start of a line; end is the start of the line after the last one in it.
  LineSpan(const char* begin, const char* end) noexcept : begin_(begin), end_(end) {}

  [[nodiscard]] const char* begin() const noexcept { return begin_; }
  [[nodiscard]] const char* end() const noexcept { return end_; }

  // Where the line that holds the byte at `at` begins: after the last CR before it that ends a
  // line, and after the LF that follows that CR.
  // Each byte before at is looked at about once: a CR that ends no line is the last of a chain of
  // LF CR pairs, all of whose CRs end no line, so the search goes on before the chain.
  [[nodiscard]] const char* lineStart(const char* at) const noexcept {
    for (const char* cr = lastCrBefore(at); cr != nullptr;) {
      const char* const first = chainStart(cr);
      if (first == begin_ || first[-1] != '\n') return nextLine(cr);
      cr = lastCrBefore(first);
    }
    return begin_;
  }

  // Whether a line begins at `at`, which is not an LF (cheaper than lineStart when at is near).
  [[nodiscard]] bool startsLine(const char* at) const noexcept {
    if (at == begin_) return true;
    if (at[-1] == '\r') return endsLine(at - 1);
    return at[-1] == '\n' && at - 1 > begin_ && at[-2] == '\r' && endsLine(at - 2);
  }

  // The CR that ends the line beginning at start, looked for from at on (start <= at).
  [[nodiscard]] const char* lineEnd(const char* start, const char* at) const noexcept {
    for (;;) {
      const char* const cr = firstCrFrom(at);
      // A CR right after an LF of the line ends nothing, nor does any CR of LF CR pairs after it.
      if (cr == start || cr[-1] != '\n') return cr;
      at = line_chains::chainEnd(cr, end_) + 1;
    }
  }

  // The start of the line after the one that the CR at cr ends.
  [[nodiscard]] static const char* nextLine(const char* cr) noexcept { return cr + (cr[1] == '\n' ? 2 : 1); }

  // The line from start to its CR as the reader gives it: cut to the length a line keeps.
  [[nodiscard]] static std::string_view keptLine(const char* start, const char* cr) noexcept {
    return {start, std::min(static_cast<std::size_t>(cr - start), static_cast<std::size_t>(MaxTextLength))};
  }

 private:
  // Whether the CR at cr ends a line: it does at the start of a line, and after any byte but an
  // LF; after an LF only when that LF belongs to a CR before it that ended a line, so that the CR
  // begins the next line.
  [[nodiscard]] bool endsLine(const char* cr) const noexcept {
    const char* const first = chainStart(cr);
    return first == begin_ || first[-1] != '\n';
  }

  // The first CR of the chain "CR LF CR LF ... CR" that ends with the CR at cr: the CRs of a chain
  // all end a line or all end none, as its first one does.
  [[nodiscard]] const char* chainStart(const char* cr) const noexcept { return line_chains::chainStart(begin_, cr); }

  // The nearest CR before at and not before begin_, or nullptr; then the first CR from at on,
  // which every line of the span has.
  [[nodiscard]] const char* lastCrBefore(const char* at) const noexcept {
#ifdef __GLIBC__
    const void* const cr = ::memrchr(begin_, '\r', static_cast<std::size_t>(at - begin_));
    return static_cast<const char*>(cr);
#else
    while (at > begin_) {
      if (*--at == '\r') return at;
    }
    return nullptr;
#endif
  }
  [[nodiscard]] const char* firstCrFrom(const char* at) const noexcept {
    const void* const cr = std::memchr(at, '\r', static_cast<std::size_t>(end_ - at));
    return cr == nullptr ? end_ : static_cast<const char*>(cr);
  }

  const char* begin_;
  const char* end_;
};

}  // namespace horalux
