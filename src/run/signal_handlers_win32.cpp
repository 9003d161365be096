// The ending events on Windows: Ctrl-C, Ctrl-Break, the console's closing, the user's logging off
// and the system's shutting down stand for the ending signals. The console's control handler
// runs on a thread of its own and asks the run's thread to end (win32/end_request.hpp): at its
// next step that gives the console back, removes a half-written file and ends the process with
// the code Windows gives a program ended by Ctrl-C. If it has not within a second (a write the
// console does not take, a long wait), the handler stops the run's thread where it stands and
// does the same itself; its steps then take no lock the stopped thread may hold but the pending
// writes' own, which they wait for a tenth of a second at most.
#include <windows.h>

#include "run/signal_handlers.hpp"
#include "win32/end_request.hpp"

namespace horalux {

namespace {

constexpr DWORD RunThreadMilliseconds = 1000;

SignalSteps steps{};
HANDLE runThread = nullptr;  // the thread that installed the handler: main's

[[noreturn]] void endProcess() noexcept {
  // No exit handlers: another thread may hold the locks they would take.
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  for (;;) ::Sleep(INFINITE);
}

void endTheRun() noexcept {
  steps.restoreTerminal();
  steps.discardPendingWrite();
  endProcess();
}

BOOL WINAPI onControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // A later event waits for the first one's end.
      if (!askToEnd()) {
        for (;;) ::Sleep(INFINITE);
      }
      ::Sleep(RunThreadMilliseconds);
      if (claimEnding()) {
        if (runThread != nullptr) ::SuspendThread(runThread);
        endTheRun();
      }
      // The run's thread is ending the run and has not finished within another second: a write
      // of the console's reset that it does not take.
      ::Sleep(RunThreadMilliseconds);
      endProcess();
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
  setEndingSteps(endTheRun);
  ::SetConsoleCtrlHandler(onControl, TRUE);
}

}  // namespace horalux
