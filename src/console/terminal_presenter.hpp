#pragma once
#include <ctime>
#include <string>

#include "console/frame_renderer.hpp"
#include "console/presenter.hpp"

namespace horalux {

// Shows the screen model on the terminal. The model changes on every log line; the terminal
// gets at most about 30 frames a second, each with only the cells that changed, plus every
// frame the console asks for with present().
class TerminalPresenter final : public Presenter {
 public:
  explicit TerminalPresenter(int fd) noexcept : fd_(fd) {}
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void changed(const ScreenModel& screen) override;
  void present(const ScreenModel& screen) override;
  void beep() override;
  void giveBack(const ScreenModel& screen, bool leaveBelow) override;

 private:
  int fd_;
  bool broken_ = false;  // the terminal went away: nothing more is sent
  FrameRenderer renderer_;
  TerminalSize size_;
  timespec lastFrame_{};
  std::string frame_;
};

}  // namespace horalux
