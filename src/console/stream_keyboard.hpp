#pragma once
#include "console/keyboard.hpp"

namespace horalux {

// Lines from standard input when it is not a terminal, so the first-run setup can be scripted:
// LF ends a line, a CR before it is dropped, a last line without LF still counts. The line is
// taken as it stands, cut to 255 characters, and shown as if typed. A UTF-8 byte-order mark at the
// start of the input is dropped. A line that goes on for 32 KiB without a line end ends the input
// ("Input past end of file", its cause FailureCause::EndlessLine).
class StreamKeyboard final : public Keyboard {
 public:
  explicit StreamKeyboard(int fd) noexcept : fd_(fd) {}
  [[nodiscard]] Result<std::string> readLine(ScreenModel& screen, Presenter& presenter) override;

 private:
  int fd_;
  bool ended_ = false;
  bool atStart_ = true;  // the next line is the input's first
};

}  // namespace horalux
