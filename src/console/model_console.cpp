#include "console/model_console.hpp"

#include <utility>

namespace horalux {

void echoAsTyped(ScreenModel& screen, std::string_view line) noexcept {
  for (const char c : line) screen.putCharacter(static_cast<unsigned char>(c));
}

ModelConsole::ModelConsole(std::unique_ptr<Keyboard> keyboard, std::unique_ptr<Presenter> presenter)
    : keyboard_(std::move(keyboard)), presenter_(std::move(presenter)) {}

ModelConsole::~ModelConsole() { presenter_->present(screen_); }

void ModelConsole::clearScreen() {
  screen_.clearScreen();
  presenter_->changed(screen_);
}

void ModelConsole::moveCursor(int row, int column) {
  screen_.moveCursor(row, column);
  presenter_->changed(screen_);
}

void ModelConsole::setColours(int foreground, int background) { screen_.setColours(foreground, background); }

void ModelConsole::showText(std::string_view text) {
  screen_.showText(text);
  presenter_->changed(screen_);
}

void ModelConsole::showLine(std::string_view text) {
  screen_.showLine(text);
  presenter_->changed(screen_);
}

void ModelConsole::showBlanks(int count) {
  screen_.showBlanks(count);
  presenter_->changed(screen_);
}

Result<std::string> ModelConsole::readKeyboardLine() {
  presenter_->present(screen_);
  auto line = keyboard_->readLine(screen_, *presenter_);
  presenter_->present(screen_);
  return line;
}

void ModelConsole::present() { presenter_->present(screen_); }

void ModelConsole::endScreen(bool leaveBelow) { presenter_->giveBack(screen_, leaveBelow); }

}  // namespace horalux
