#pragma once
// An ending event (Ctrl-C, Ctrl-Break, the console's closing) reaches a Windows program on a
// thread of its own, the console's control handler. It asks here for the run to end, and the
// run's own thread ends it at its next step, where it holds no lock and has nothing drawn by
// half: the console given back, the half-written file removed, the process ended. Whichever of
// the two claims the ending first carries it out, so that it is done once.
#include <windows.h>

namespace horalux {

// What the run's thread does to end the run; it never returns. Set once, before any event can
// come.
using EndingSteps = void (*)() noexcept;
void setEndingSteps(EndingSteps steps) noexcept;

// From the control handler: asks the run's thread to end. True for the first ending event,
// false when one was asked already.
[[nodiscard]] bool askToEnd() noexcept;
// True for the one caller that is to carry the ending out, false for every other.
[[nodiscard]] bool claimEnding() noexcept;

// At a step of the run's thread: carries the ending out when one was asked.
void endIfAsked() noexcept;
// Waits for object for at most milliseconds (object null: the time alone), and carries the
// ending out if one is asked meanwhile: WAIT_OBJECT_0 when object was signalled, WAIT_TIMEOUT
// or WAIT_FAILED.
DWORD waitOrEnd(HANDLE object, DWORD milliseconds) noexcept;

}  // namespace horalux
