/*
 * Leaves signals alone, sets a worker's x87 precision and bounds the worker count.
 */
#include <algorithm>
#include <thread>

#include "scan/worker_threads.hpp"
#include "win32/x87_precision.hpp"

namespace horalux {

void blockSignalsForWorkers(WorkerSignals&) noexcept {}

void restoreSignalsAfterWorkers(const WorkerSignals&) noexcept {}

void enterWorkerThread() noexcept { useExtendedPrecision(); }

// An unknown count comes as 0 and becomes 1.
unsigned usableWorkers(unsigned most) noexcept { return std::clamp(std::thread::hardware_concurrency(), 1U, most); }

}  // namespace horalux
