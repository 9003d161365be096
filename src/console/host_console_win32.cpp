// The console of this process on Windows: the screen drawn when standard output is a console,
// the keyboard read from the console when standard input is one, else lines from standard input.
#include <windows.h>

#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "console/model_console.hpp"
#include "console/stream_keyboard.hpp"
#include "console/terminal_keyboard.hpp"
#include "console/terminal_presenter.hpp"

namespace horalux {

std::unique_ptr<TextConsole> makeHostConsole() {
  std::unique_ptr<Presenter> presenter;
  if (auto console = openControllingTerminal()) {
    presenter = std::make_unique<TerminalPresenter>(std::move(console));
  } else {
    presenter = std::make_unique<UnseenPresenter>();
  }

  std::unique_ptr<Keyboard> keyboard;
  DWORD mode = 0;
  if (::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode)) {
    keyboard = std::make_unique<TerminalKeyboard>(0);
  } else {
    keyboard = std::make_unique<StreamKeyboard>(0);
  }
  return std::make_unique<ModelConsole>(std::move(keyboard), std::move(presenter));
}

}  // namespace horalux
