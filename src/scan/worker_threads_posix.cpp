#include <pthread.h>
#include <signal.h>

#include <cstring>

#include "scan/worker_threads.hpp"

namespace horalux {

static_assert(sizeof(sigset_t) <= sizeof(WorkerSignals::former));

void blockSignalsForWorkers(WorkerSignals& kept) noexcept {
  sigset_t all;
  sigset_t former;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &former);
  std::memcpy(kept.former.data(), &former, sizeof former);
}

void restoreSignalsAfterWorkers(const WorkerSignals& kept) noexcept {
  sigset_t former;
  std::memcpy(&former, kept.former.data(), sizeof former);
  ::pthread_sigmask(SIG_SETMASK, &former, nullptr);
}

void enterWorkerThread() noexcept {}

}  // namespace horalux
