#include "console/terminal_presenter.hpp"

#include <unistd.h>

#include <utility>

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

TerminalPresenter::~TerminalPresenter() {
  if (fd_ >= 0) closeControllingTerminal(fd_);
}

void TerminalPresenter::changed(const ScreenModel& screen) {
  if (broken_) return;
  if (renderer_.painted() && nanosecondsBetween(lastFrame_, now()) < FrameIntervalNanoseconds) {
    // No frame goes out now; a signal that ends the run still puts the cursor here.
    const auto [row, column] = FrameRenderer::shownCursor(screen, size_);
    noteShownCursor(row, column);
    return;
  }
  present(screen);
}

void TerminalPresenter::present(const ScreenModel& screen) {
  if (broken_) return;
  if (takeRepaintRequest() || !renderer_.painted()) {
    renderer_.invalidate();
    size_ = terminalSize(fd_);
  }
  const auto [row, column] = FrameRenderer::shownCursor(screen, size_);
  noteShownCursor(row, column);
  frame_.clear();
  renderer_.render(screen, size_, frame_);
  lastFrame_ = now();
  if (!frame_.empty() && !writeTerminal(fd_, frame_)) broken_ = true;
}

void TerminalPresenter::giveBack(const ScreenModel& screen, bool leaveBelow) {
  if (fd_ < 0) return;
  present(screen);
  if (leaveBelow && !broken_) {
    frame_.clear();
    FrameRenderer::appendMoveBelow(screen, size_, frame_);
    (void)writeTerminal(fd_, frame_);
  }
  closeControllingTerminal(std::exchange(fd_, -1));
  broken_ = true;  // nothing more is sent
}

void TerminalPresenter::beep() {
  if (!broken_ && !writeTerminal(fd_, "\a")) broken_ = true;
}

}  // namespace horalux
