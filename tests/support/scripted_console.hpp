#pragma once
// A keyboard that types given lines, echoing them as the operator would, and a console over the
// screen model that reads from one.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "console/keyboard.hpp"
#include "console/model_console.hpp"

namespace horalux::testing {

// It types as at a terminal (a refused answer is asked again), or, made piped, as lines piped to
// standard input are given (a refused answer ends the input); each line is taken whole.
class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::deque<std::string> lines = {}, bool piped = false)
      : lines_(std::move(lines)), piped_(piped) {}

  Result<KeyboardLine> readLine(ScreenModel& screen, Presenter& presenter) override {
    if (lines_.empty()) return fail(FailureKind::InputPastEndOfFile);
    KeyboardLine line;
    line.text = std::move(lines_.front());
    lines_.pop_front();
    if (piped_) {
      line.piped = true;
      line.number = ++given_;
      line.given = line.text;
    }
    echoAsTyped(screen, line.text);
    presenter.present(screen);
    return line;
  }
  // The lines still to come; a test may set them after the console is made.
  [[nodiscard]] std::deque<std::string>& lines() noexcept { return lines_; }

 private:
  std::deque<std::string> lines_;
  bool piped_;
  std::size_t given_ = 0;
};

struct ScriptedConsole {
  std::unique_ptr<ScriptedKeyboard> keyboard = std::make_unique<ScriptedKeyboard>();
  std::deque<std::string>& lines = keyboard->lines();
  ModelConsole console{std::move(keyboard), std::make_unique<UnseenPresenter>()};
  [[nodiscard]] const ScreenModel& screen() const { return console.screen(); }
};

// The row's text without the blanks at its end.
inline std::string trimmedRow(const ScreenModel& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace horalux::testing
