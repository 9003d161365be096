/*
 * Decides when a changed screen model becomes bytes on the terminal. updated either draws at once
 * or marks the change as pending, and a later update, mayWait or giveBack sends it. All drawing
 * goes through present, which clears the mark. The first failed write, or giveBack, sets broken_
 * for good, and from then on nothing is written.
 */
#include "console/terminal_presenter.hpp"

#include <utility>

#include "console/host_terminal.hpp"

namespace horalux {

namespace {

constexpr auto FrameInterval = std::chrono::nanoseconds(std::chrono::seconds(1)) / 30;

}  // namespace

TerminalPresenter::~TerminalPresenter() { closeControllingTerminal(std::move(fd_)); }

bool TerminalPresenter::updateShownNow() const {
  return !broken_ && (!renderer_.painted() || clock_() - lastFrame_ >= FrameInterval);
}

void TerminalPresenter::updated(const ScreenModel& screen) {
  if (!updateShownNow()) {
    updatePending_ = !broken_;
    return;
  }
  present(screen);
}

void TerminalPresenter::mayWait(const ScreenModel& screen) {
  // The time since the last call is the last wait, and the work between the two.
  const auto at = clock_();
  // With an interval of about 33 ms, calls 10 ms apart do not count as a long wait, while a gap of
  // 40 ms does.
  const bool waitedLong = at - lastWait_ >= FrameInterval;
  lastWait_ = at;
  if (updatePending_ && waitedLong) present(screen);
}

void TerminalPresenter::present(const ScreenModel& screen) {
  updatePending_ = false;
  if (broken_) return;
  // The size is read only on a full repaint, so in between frames are rendered for the size last
  // read.
  if (takeRepaintRequest() || !renderer_.painted()) {
    renderer_.invalidate();
    size_ = terminalSize(fd_.get());
  }
  const auto [row, column] = FrameRenderer::shownCursor(screen, size_);
  noteShownCursor(row, column);
  frame_.clear();
  renderer_.render(screen, size_, frame_);
  // Set even when the frame came out empty, so an unchanged screen also starts a new interval.
  lastFrame_ = clock_();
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
