// The ending events on Windows: Ctrl-C, Ctrl-Break, the console's closing, the user's logging off
// and the system's shutting down stand for the ending signals. The console's control handler
// runs on a thread of its own: it stops the run's thread where it stands (so that nothing is
// drawn or written after the console is given back), gives the console back and removes a
// half-written file, then ends the process at once with the code Windows gives a program ended
// by Ctrl-C. Its steps take no lock the stopped thread may hold but the pending writes' own,
// which they wait for a tenth of a second at most.
#include <windows.h>

#include "run/signal_handlers.hpp"

namespace horalux {

namespace {

SignalSteps steps{};
HANDLE runThread = nullptr;  // the thread that installed the handler: main's

BOOL WINAPI onControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (runThread != nullptr) ::SuspendThread(runThread);
      steps.restoreTerminal();
      steps.discardPendingWrite();
      // No exit handlers: the stopped thread may hold the locks they would take.
      ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void installSignalHandlers(const SignalSteps& given) noexcept {
  steps = given;
  if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &runThread,
                         THREAD_SUSPEND_RESUME, FALSE, 0)) {
    runThread = nullptr;
  }
  ::SetConsoleCtrlHandler(onControl, TRUE);
}

}  // namespace horalux
