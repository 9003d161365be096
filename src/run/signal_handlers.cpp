#include "run/signal_handlers.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "posix/ending_signals.hpp"

namespace horalux {

namespace {

// Set once, before any handler is installed.
SignalSteps steps{};

void raiseByDefault(int signal) noexcept {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::raise(signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void install(int signal, void (*handler)(int)) noexcept;

void onEndingSignal(int signal) {
  steps.restoreTerminal();
  steps.discardPendingWrite();
  raiseByDefault(signal);
  ::_exit(128 + signal);  // only if the default action somehow returned
}

void onStop(int signal) {
  const int saved = errno;
  steps.restoreTerminal();
  raiseByDefault(signal);  // stops here until SIGCONT
  install(signal, onStop);
  errno = saved;
}

void onContinue(int) {
  const int saved = errno;
  steps.resumeTerminal();
  errno = saved;
}

void onResize(int) { steps.terminalResized(); }

void install(int signal, void (*handler)(int)) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  // No handler runs inside another: a SIGCONT in the middle of the restore would take the
  // terminal again after it was given back, and a second ending signal only waits (it can change
  // no more than the status the process ends with).
  sigfillset(&action.sa_mask);
  // Reads and writes elsewhere in the program carry on after SIGCONT or SIGWINCH; the keyboard
  // waits in poll(), which returns on them regardless.
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

void installUnlessIgnored(int signal, void (*handler)(int)) noexcept {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  install(signal, handler);
}

}  // namespace

void endIfAsked() noexcept {}

void ignoreWriteSignals() noexcept {
  // A reader of standard output or error that went away, or a file grown past the size the
  // process may write, fails the write (EPIPE, EFBIG) instead of ending the run: a bulletin cut
  // short is then removed, and the exit status and standard error still tell how the run ended.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

void installSignalHandlers(const SignalSteps& given) noexcept {
  steps = given;
  for (const int s : EndingSignals) installUnlessIgnored(s, onEndingSignal);
  installUnlessIgnored(SIGTSTP, onStop);
  install(SIGCONT, onContinue);
  install(SIGWINCH, onResize);
}

}  // namespace horalux
