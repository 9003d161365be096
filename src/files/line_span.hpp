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

class LineSpan {
 public:
  // begin is the start of a line; end is the start of the line after the last one held.
  LineSpan(const char* begin, const char* end) noexcept : begin_(begin), end_(end) {}

  [[nodiscard]] const char* begin() const noexcept { return begin_; }
  [[nodiscard]] const char* end() const noexcept { return end_; }

  // Where the line that holds the byte at `at` begins: after the last CR before it that ends a
  // line, and after the LF that follows that CR.
  [[nodiscard]] const char* lineStart(const char* at) const noexcept {
    for (const char* cr = lastCrBefore(at); cr != nullptr; cr = lastCrBefore(cr)) {
      if (endsLine(cr)) return nextLine(cr);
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
      // A CR right after an LF of the line ends nothing.
      if (cr == start || cr[-1] != '\n') return cr;
      at = cr + 1;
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
    for (;;) {
      if (cr == begin_ || cr[-1] != '\n') return true;
      if (cr - 1 == begin_ || cr[-2] != '\r') return false;
      cr -= 2;
    }
  }

  // The nearest CR before at and not before begin_, or nullptr; then the first CR from at on,
  // which every line of the span has.
  [[nodiscard]] const char* lastCrBefore(const char* at) const noexcept {
    while (at > begin_) {
      if (*--at == '\r') return at;
    }
    return nullptr;
  }
  [[nodiscard]] const char* firstCrFrom(const char* at) const noexcept {
    const void* const cr = std::memchr(at, '\r', static_cast<std::size_t>(end_ - at));
    return cr == nullptr ? end_ : static_cast<const char*>(cr);
  }

  const char* begin_;
  const char* end_;
};

}  // namespace horalux
