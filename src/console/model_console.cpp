/*
 * Passes each console operation on to the screen model, which changes only in memory, and hands
 * that model to the presenter whenever it may be drawn.
 */
#include "console/model_console.hpp"

#include <utility>

namespace horalux {

ModelConsole::ModelConsole(std::unique_ptr<Keyboard> keyboard, std::unique_ptr<Presenter> presenter)
    : keyboard_(std::move(keyboard)), presenter_(std::move(presenter)) {}

// Members outlive this body, so both are still valid here. It also runs after endScreen(), so a
// presenter must accept present() once it has given the terminal back.
ModelConsole::~ModelConsole() { presenter_->present(screen_); }

void ModelConsole::clearScreen() { screen_.clearScreen(); }

void ModelConsole::moveCursor(int row, int column) { screen_.moveCursor(row, column); }

void ModelConsole::setColours(int foreground, int background) { screen_.setColours(foreground, background); }

void ModelConsole::showText(std::string_view text) { screen_.showText(text); }

void ModelConsole::showLine(std::string_view text) { screen_.showLine(text); }

void ModelConsole::showBlanks(int count) { screen_.showBlanks(count); }

Result<KeyboardLine> ModelConsole::readKeyboardLine() {
  // Puts text still held back, such as a question, on show before the read blocks.
  presenter_->present(screen_);
  auto line = keyboard_->readLine(screen_, *presenter_);
  // Reached after a failed read too, as the result is returned unexamined.
  presenter_->present(screen_);
  return line;
}

void ModelConsole::updateEnded() { presenter_->updated(screen_); }

bool ModelConsole::updateShownNow() const { return presenter_->updateShownNow(); }

void ModelConsole::present() { presenter_->present(screen_); }

void ModelConsole::mayWait() { presenter_->mayWait(screen_); }

void ModelConsole::endScreen(bool leaveBelow) { presenter_->giveBack(screen_, leaveBelow); }

}  // namespace horalux
