#pragma once
// The process's signal handlers, installed once from main before anything else happens. The
// parts that hold something a signal must not leave behind each give their step, safe to run in
// a handler; the handlers run them in a fixed order.
namespace horalux {

struct SignalSteps {
  void (*restoreTerminal)() noexcept;      // the modes and colours the terminal had
  void (*resumeTerminal)() noexcept;       // after SIGCONT: the run's modes again, a full repaint
  void (*terminalResized)() noexcept;      // after SIGWINCH
  void (*discardPendingWrite)() noexcept;  // the half-written temporary file removed
};

// The ending signals (posix/ending_signals.hpp) restore the terminal, remove a half-written file
// and end the process by the same signal; SIGTSTP restores the terminal while stopped; SIGCONT
// and SIGWINCH reach the terminal's steps (SIGPIPE and SIGXFSZ are ignored from the start, by
// ignoreWriteSignals). A signal that the process was started with ignored (nohup, a scheduler)
// stays ignored.
void installSignalHandlers(const SignalSteps& given) noexcept;

// At a step of the run (between its phases): ends the run there if an ending event asked for it
// and the host leaves the ending to the run's own thread. On Windows that is every ending event
// (win32/end_request.cpp defines this); on POSIX the handlers end the run themselves and this
// does nothing.
void endIfAsked() noexcept;

// SIGPIPE and SIGXFSZ ignored alone, from the very start: the answer to --help or a refused
// argument is written before the handlers exist, and a write of it that fails is told as one.
void ignoreWriteSignals() noexcept;

}  // namespace horalux
