#include "console/terminal_presenter.hpp"

#include <time.h>

#include <utility>

// Windows' threads library has the monotonic clock alone.
#ifndef CLOCK_MONOTONIC_COARSE
#define CLOCK_MONOTONIC_COARSE CLOCK_MONOTONIC
#endif

#include "console/host_terminal.hpp"

namespace horalux {

namespace {

constexpr long FrameIntervalNanoseconds = 1'000'000'000L / 30;

// The coarse clock is read from memory shared with the kernel: cheap enough for every change.
timespec now() noexcept {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return t;
}

long nanosecondsBetween(const timespec& from, const timespec& to) noexcept {
  const long seconds = static_cast<long>(to.tv_sec - from.tv_sec);
  if (seconds > 1) return 2'000'000'000L;
  return seconds * 1'000'000'000L + (to.tv_nsec - from.tv_nsec);
}

}  // namespace

TerminalPresenter::~TerminalPresenter() { closeControllingTerminal(std::move(fd_)); }

bool TerminalPresenter::updateShownNow() const {
  return !broken_ && (!renderer_.painted() || nanosecondsBetween(lastFrame_, now()) >= FrameIntervalNanoseconds);
}

void TerminalPresenter::updated(const ScreenModel& screen) {
  if (!updateShownNow()) {
    held_ = !broken_;
    return;
  }
  present(screen);
}

void TerminalPresenter::mayWait(const ScreenModel& screen) {
  // The time since the last call is the last wait, and the work between the two.
  const timespec at = now();
  const bool waitedLong = nanosecondsBetween(lastWait_, at) >= FrameIntervalNanoseconds;
  lastWait_ = at;
  if (held_ && waitedLong) present(screen);
}

void TerminalPresenter::present(const ScreenModel& screen) {
  held_ = false;
  if (broken_) return;
  if (takeRepaintRequest() || !renderer_.painted()) {
    renderer_.invalidate();
    size_ = terminalSize(fd_.get());
  }
  const auto [row, column] = FrameRenderer::shownCursor(screen, size_);
  noteShownCursor(row, column);
  frame_.clear();
  renderer_.render(screen, size_, frame_);
  lastFrame_ = now();
  if (!frame_.empty() && !writeTerminal(fd_.get(), frame_)) broken_ = true;
}

void TerminalPresenter::giveBack(const ScreenModel& screen, bool leaveBelow) {
  if (!fd_) return;
  present(screen);
  if (leaveBelow && !broken_) {
    frame_.clear();
    FrameRenderer::appendMoveBelow(screen, size_, frame_);
    (void)writeTerminal(fd_.get(), frame_);
  }
  closeControllingTerminal(std::move(fd_));
  broken_ = true;  // nothing more is sent
}

void TerminalPresenter::beep() {
  if (!broken_ && !writeTerminal(fd_.get(), "\a")) broken_ = true;
}

}  // namespace horalux
