#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "console/frame_renderer.hpp"
#include "console/presenter.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

// The clock the frame interval is measured by: any monotonic count of nanoseconds. Each host has
// its cheapest one (on Linux the coarse clock; on Windows the threads library's monotonic clock).
using MonotonicClock = std::function<std::chrono::nanoseconds()>;

// The host's cheap monotonic clock (host_terminal.cpp: CLOCK_MONOTONIC_COARSE, read from memory
// shared with the kernel, cheap enough for every change; host_terminal_win32.cpp:
// CLOCK_MONOTONIC, the one Windows' threads library has).
[[nodiscard]] std::chrono::nanoseconds coarseMonotonicNow() noexcept;

// Shows the screen model on the terminal, and is the one place that decides how often: an update
// goes out at once when the last frame is at least a frame interval (1/30 s) old, and is held
// back otherwise until the first update after the interval, a present(), or a mayWait() that
// follows a long wait. Each frame holds only the cells that changed, and whole updates only.
class TerminalPresenter final : public Presenter {
 public:
  // The terminal's descriptor (openControllingTerminal), closed when the presenter goes.
  explicit TerminalPresenter(UniqueFd fd, MonotonicClock clock = coarseMonotonicNow)
      : fd_(std::move(fd)), clock_(std::move(clock)) {}
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void updated(const ScreenModel& screen) override;
  [[nodiscard]] bool updateShownNow() const override;
  void present(const ScreenModel& screen) override;
  void mayWait(const ScreenModel& screen) override;
  void beep() override;
  void giveBack(const ScreenModel& screen, bool leaveBelow) override;

 private:
  UniqueFd fd_;
  MonotonicClock clock_;
  bool broken_ = false;         // the terminal went away: nothing more is sent
  bool updatePending_ = false;  // an update is in the model but not on the terminal
  FrameRenderer renderer_;
  TerminalSize size_;
  std::chrono::nanoseconds lastFrame_{};
  std::chrono::nanoseconds lastWait_{};
  std::string frame_;
};

}  // namespace horalux
