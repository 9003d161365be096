#include <pthread.h>
#include <signal.h>

#include "scan/worker_threads.hpp"

namespace horalux {

WorkersStarting::WorkersStarting() noexcept {
  sigset_t all;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &former_);
}

WorkersStarting::~WorkersStarting() { ::pthread_sigmask(SIG_SETMASK, &former_, nullptr); }

void enterWorkerThread() noexcept {}

}  // namespace horalux
