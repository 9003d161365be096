#include "win32/end_request.hpp"

#include <atomic>

namespace horalux {

namespace {

std::atomic<EndingSteps> endingSteps{nullptr};
std::atomic<bool> asked{false};
std::atomic<bool> claimed{false};
// Signalled once an ending is asked: the run's waits wake on it. Made on first use, before the
// control handler is installed (setEndingSteps), never closed.
HANDLE askedEvent() noexcept {
  static const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

void carryOut() noexcept {
  if (claimEnding()) {
    if (const EndingSteps steps = endingSteps.load(std::memory_order_acquire); steps != nullptr) steps();
    return;
  }
  // The handler has claimed it and stops this thread: nothing more is done here.
  for (;;) ::Sleep(INFINITE);
}

}  // namespace

void setEndingSteps(EndingSteps steps) noexcept {
  (void)askedEvent();
  endingSteps.store(steps, std::memory_order_release);
}

bool askToEnd() noexcept {
  if (asked.exchange(true, std::memory_order_acq_rel)) return false;
  if (const HANDLE event = askedEvent(); event != nullptr) ::SetEvent(event);
  return true;
}

bool claimEnding() noexcept { return !claimed.exchange(true, std::memory_order_acq_rel); }

void endIfAsked() noexcept {
  if (asked.load(std::memory_order_acquire)) carryOut();
}

DWORD waitOrEnd(HANDLE object, DWORD milliseconds) noexcept {
  endIfAsked();
  const HANDLE event = askedEvent();
  HANDLE objects[2];
  DWORD count = 0;
  if (object != nullptr) objects[count++] = object;
  if (event != nullptr) objects[count++] = event;
  const DWORD woken = count == 0 ? (::Sleep(milliseconds), WAIT_TIMEOUT)
                                 : ::WaitForMultipleObjects(count, objects, FALSE, milliseconds);
  endIfAsked();
  if (object == nullptr && woken == WAIT_OBJECT_0) return WAIT_TIMEOUT;
  return woken;
}

}  // namespace horalux
