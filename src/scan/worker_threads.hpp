#pragma once
// What the host asks of the scan's worker threads, one form a host (worker_threads_posix.cpp,
// worker_threads_win32.cpp).
#include <signal.h>

namespace horalux {

// Held while the workers are started: on POSIX every signal is blocked meanwhile, so that the
// workers (which inherit the mask) never hear one and only the starting thread does; on Windows,
// whose ending events come to a thread of their own, nothing.
class WorkersStarting {
 public:
  WorkersStarting() noexcept;
  ~WorkersStarting();
  WorkersStarting(const WorkersStarting&) = delete;
  WorkersStarting& operator=(const WorkersStarting&) = delete;

 private:
#ifndef _WIN32
  sigset_t former_{};
#endif
};

// The first call of every worker thread: on Windows the x87 unit set to the 64-bit precision of
// the program's long double arithmetic (each thread starts at 53 bits); nothing on POSIX.
void enterWorkerThread() noexcept;

}  // namespace horalux
