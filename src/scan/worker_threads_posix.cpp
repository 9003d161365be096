/*
 * Carries the starting thread's signal mask through plain bytes across the workers' start, and
 * bounds their number by the usable processors.
 */
#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "scan/worker_threads.hpp"

namespace horalux {

// The mask is copied whole into former, which a larger sigset_t would overrun.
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

unsigned usableWorkers(unsigned most) noexcept {
  unsigned count = 0;
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) count = static_cast<unsigned>(CPU_COUNT(&set));
#endif
  // Still 0 off Linux or when the affinity call fails.
  if (count == 0) count = std::thread::hardware_concurrency();
  // An unknown count, 0, becomes 1; most must be at least 1, or clamp is undefined.
  return std::clamp(count, 1U, most);
}

}  // namespace horalux
