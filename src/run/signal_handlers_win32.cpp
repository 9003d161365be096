// The ending events on Windows: Ctrl-C, Ctrl-Break, the console's closing, the user's logging off
// and the system's shutting down stand for the ending signals. The console's control handler
// runs on a thread of its own: it gives the console back and removes a half-written file, then
// ends the process with the code Windows gives a program ended by Ctrl-C.
#include <windows.h>

#include "run/signal_handlers.hpp"

namespace horalux {

namespace {

SignalSteps steps{};

BOOL WINAPI onControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      steps.restoreTerminal();
      steps.discardPendingWrite();
      ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    default: return FALSE;
  }
}

}  // namespace

void installSignalHandlers(const SignalSteps& given) noexcept {
  steps = given;
  ::SetConsoleCtrlHandler(onControl, TRUE);
}

}  // namespace horalux
