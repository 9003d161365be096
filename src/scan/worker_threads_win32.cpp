#include "scan/worker_threads.hpp"
#include "win32/x87_precision.hpp"

namespace horalux {

void blockSignalsForWorkers(WorkerSignals&) noexcept {}

void restoreSignalsAfterWorkers(const WorkerSignals&) noexcept {}

void enterWorkerThread() noexcept { useExtendedPrecision(); }

}  // namespace horalux
