// The console of this process: the screen drawn on the controlling terminal (on Windows, when
// standard output is a console), the keyboard read from the terminal when standard input is one,
// else lines from standard input.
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
  if (auto terminal = openControllingTerminal()) {
    presenter = std::make_unique<TerminalPresenter>(std::move(terminal));
  } else {
    presenter = std::make_unique<UnseenPresenter>();
  }

  std::unique_ptr<Keyboard> keyboard;
  if (standardInputIsTerminal()) {
    keyboard = std::make_unique<TerminalKeyboard>(STDIN_FILENO);
  } else {
    keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO);
  }
  return std::make_unique<ModelConsole>(std::move(keyboard), std::move(presenter));
}

}  // namespace horalux
