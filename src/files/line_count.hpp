#pragma once
// Counts the lines that end in a stretch of bytes, by the reader's byte rules, fed in pieces: a CR
// ends a line unless an LF of the same line stands before it, an LF right after a line's CR
// belongs to that CR, NUL bytes are passed over as if absent. (The data end at a 1Ah byte before
// any byte counted here.) Linear in the bytes fed, whatever they hold.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace horalux {

class LineEndCounter {
 public:
  void feed(const char* bytes, std::size_t count) noexcept {
    const char* at = bytes;
    const char* const end = bytes + count;
    while (at < end) {
      // Most bytes are text: only CR, LF and NUL change what a CR means.
      if (state_ == State::InLine) {
        at = nextSpecial(at, end);
        if (at == end) return;
      }
      step(*at++);
    }
  }

  [[nodiscard]] std::uint64_t lineEnds() const noexcept { return lineEnds_; }

 private:
  // AfterCr: a CR has just ended a line, and an LF would belong to it. AfterLf: the last byte of
  // the line so far is an LF, so a CR is kept in the line. InLine: any other place.
  enum class State : std::uint8_t { AfterCr, InLine, AfterLf };

  static const char* nextSpecial(const char* at, const char* end) noexcept {
    for (; at < end; ++at) {
      const char byte = *at;
      if (byte == '\r' || byte == '\n' || byte == '\0') return at;
    }
    return end;
  }

  void step(char byte) noexcept {
    switch (byte) {
      case '\0': return;
      case '\r':
        if (state_ == State::AfterLf) {
          state_ = State::InLine;
        } else {
          ++lineEnds_;
          state_ = State::AfterCr;
        }
        return;
      case '\n': state_ = state_ == State::AfterCr ? State::InLine : State::AfterLf; return;
      default: state_ = State::InLine; return;
    }
  }

  State state_ = State::InLine;
  std::uint64_t lineEnds_ = 0;
};

}  // namespace horalux
