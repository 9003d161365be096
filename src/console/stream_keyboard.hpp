#pragma once
#include "console/keyboard.hpp"

namespace horalux {

// Lines from standard input when it is not a terminal, so the first-run setup can be scripted:
// LF ends a line, a CR before it is dropped, a last line without LF still counts. The line is
// kept as given, and shown as if typed as far as a terminal would have taken it (255 characters,
// none that CP437 lacks); KeyboardLine::untaken says why it would not have taken more. A UTF-8
// byte-order mark at the start of the input is dropped. A line that goes on for 32 KiB without a
// line end ends the input ("Input past end of file", its cause FailureCause::EndlessLine). Bytes
// are read one at a time, so nothing past the LF of the last line given is ever read.
class StreamKeyboard final : public Keyboard {
 public:
  explicit StreamKeyboard(int fd) noexcept : fd_(fd) {}
  [[nodiscard]] Result<KeyboardLine> readLine(ScreenModel& screen, Presenter& presenter) override;

 private:
  int fd_;
  bool ended_ = false;
  bool atStart_ = true;    // the next line is the input's first
  std::size_t lines_ = 0;  // lines given so far
};

}  // namespace horalux
