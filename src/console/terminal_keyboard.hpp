#pragma once
#include <string>

#include "console/keyboard.hpp"

namespace horalux {

// Lines typed at a terminal on standard input, edited in non-canonical mode: the terminal does
// not echo, the screen model does. Ctrl-C stays an interrupt; Ctrl-D on an empty line ends the
// input. A terminal that refuses those modes ends it too ("Input past end of file", its cause
// FailureCause::KeyboardMode, with the host's error), its own modes kept.
class TerminalKeyboard final : public Keyboard {
 public:
  explicit TerminalKeyboard(int fd) noexcept : fd_(fd) {}
  [[nodiscard]] Result<KeyboardLine> readLine(ScreenModel& screen, Presenter& presenter) override;

 private:
  int fd_;
  std::string typedAhead_;  // keys that came in after the Enter of the last line
};

}  // namespace horalux
