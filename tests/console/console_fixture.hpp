#pragma once
// A console over the screen model with lines given in advance, as if typed.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "console/keyboard.hpp"
#include "console/model_console.hpp"

namespace horalux::testing {

class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::deque<std::string>& lines) : lines_(lines) {}
  Result<std::string> readLine(ScreenModel& screen, Presenter& presenter) override {
    if (lines_.empty()) return fail(FailureKind::InputPastEndOfFile);
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    echoAsTyped(screen, line);
    presenter.present(screen);
    return line;
  }

 private:
  std::deque<std::string>& lines_;
};

struct ScriptedConsole {
  std::deque<std::string> lines;
  ModelConsole console{std::make_unique<ScriptedKeyboard>(lines), std::make_unique<UnseenPresenter>()};
  [[nodiscard]] const ScreenModel& screen() const { return console.screen(); }
};

// The row's text without the blanks at its end.
inline std::string trimmedRow(const ScreenModel& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace horalux::testing
