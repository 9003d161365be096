#include "scan/worker_threads.hpp"
#include "win32/x87_precision.hpp"

namespace horalux {

WorkersStarting::WorkersStarting() noexcept = default;

WorkersStarting::~WorkersStarting() = default;

void enterWorkerThread() noexcept { useExtendedPrecision(); }

}  // namespace horalux
