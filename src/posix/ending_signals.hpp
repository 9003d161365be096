#pragma once
// The signals that end the process: SIGINT, SIGTERM, SIGHUP and SIGQUIT. The run's handlers
// (run/signal_handlers.hpp) restore the terminal, remove a half-written file and end the process
// by the same signal; a part that must not be cut short holds them for a while.
#include <signal.h>

#include <array>

namespace horalux {

inline constexpr std::array<int, 4> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The ending signals (and any others given) wait, in this thread, while this lives; one that
// arrived meanwhile is handled when it ends.
class EndingSignalsHeld {
 public:
  explicit EndingSignalsHeld(int also = 0) noexcept {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : EndingSignals) sigaddset(&held, signal);
    if (also != 0) sigaddset(&held, also);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace horalux
