#pragma once
#include <memory>

#include "console/keyboard.hpp"
#include "console/presenter.hpp"
#include "console/screen_model.hpp"
#include "console/text_console.hpp"

namespace horalux {

// The TextConsole the program speaks to: every operation goes to the screen model, which the
// presenter shows when asked, and lines come from the keyboard.
class ModelConsole final : public TextConsole {
 public:
  // Both are needed.
  ModelConsole(std::unique_ptr<Keyboard> keyboard, std::unique_ptr<Presenter> presenter);
  // The final state is shown before the presenter goes.
  ~ModelConsole() override;
  ModelConsole(const ModelConsole&) = delete;
  ModelConsole& operator=(const ModelConsole&) = delete;

  void clearScreen() override;
  void moveCursor(int row, int column) override;
  void setColours(int foreground, int background) override;
  void showText(std::string_view text) override;
  void showLine(std::string_view text) override;
  void showBlanks(int count) override;
  [[nodiscard]] Result<KeyboardLine> readKeyboardLine() override;
  void updateEnded() override;
  [[nodiscard]] bool updateShownNow() const override;
  void present() override;
  void mayWait() override;
  void endScreen(bool leaveBelow) override;

  [[nodiscard]] const ScreenModel& screen() const noexcept { return screen_; }

 private:
  ScreenModel screen_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace horalux
