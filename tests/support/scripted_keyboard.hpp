#pragma once
// A keyboard that types given lines, echoing them as the operator would.
#include <deque>
#include <string>

#include "console/keyboard.hpp"

namespace horalux::testing {

class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::deque<std::string> lines) : lines_(std::move(lines)) {}

  Result<std::string> readLine(ScreenModel& screen, Presenter&) override {
    if (lines_.empty()) return fail(FailureKind::InputPastEndOfFile);
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    echoAsTyped(screen, line);
    return line;
  }

 private:
  std::deque<std::string> lines_;
};

}  // namespace horalux::testing
