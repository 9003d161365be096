#pragma once
// The signals that end the process: SIGINT, SIGTERM, SIGHUP and SIGQUIT. The run's handlers
// (run/signal_handlers.hpp) restore the terminal, remove a half-written file and end the process
// by the same signal; a part that must not be cut short blocks them for a while.
#include <signal.h>

#include <array>
#include <concepts>

namespace horalux {

inline constexpr std::array<int, 4> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The ending signals (and any others given) wait, in this thread, while this lives; one that
// arrived meanwhile is handled when it ends.
class EndingSignalsBlocked {
 public:
  template <std::same_as<int>... Also>
  explicit EndingSignalsBlocked(Also... also) noexcept {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : EndingSignals) sigaddset(&blocked, signal);
    (sigaddset(&blocked, also), ...);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before_);
  }
  ~EndingSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

}  // namespace horalux
