#include "console/host_console.hpp"

#include <unistd.h>

#include "console/host_terminal.hpp"
#include "console/model_console.hpp"
#include "console/stream_keyboard.hpp"
#include "console/terminal_keyboard.hpp"
#include "console/terminal_presenter.hpp"

namespace horalux {

std::unique_ptr<TextConsole> makeHostConsole() {
  std::unique_ptr<Presenter> presenter;
  if (auto tty = openControllingTerminal()) {
    presenter = std::make_unique<TerminalPresenter>(std::move(tty));
  } else {
    presenter = std::make_unique<UnseenPresenter>();
  }

  std::unique_ptr<Keyboard> keyboard;
  if (::isatty(STDIN_FILENO) == 1) {
    keyboard = std::make_unique<TerminalKeyboard>(STDIN_FILENO);
  } else {
    keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO);
  }
  return std::make_unique<ModelConsole>(std::move(keyboard), std::move(presenter));
}

}  // namespace horalux
