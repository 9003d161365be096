#pragma once
// What the host asks of the scan's worker threads, one form a host (worker_threads_posix.cpp,
// worker_threads_win32.cpp).
#include <array>
#include <cstdint>

namespace horalux {

// The starting thread's signal mask while the workers are started, kept as bytes of no host's type.
struct WorkerSignals {
  alignas(std::uint64_t) std::array<unsigned char, 128> former{};
};

// Before the workers are started: on POSIX every signal blocked, so that the workers (which
// inherit the mask) never hear one and only the starting thread does; on Windows, whose ending
// events come to a thread of their own, nothing. After them, the mask as it was.
void blockSignalsForWorkers(WorkerSignals& kept) noexcept;
void restoreSignalsAfterWorkers(const WorkerSignals& kept) noexcept;

// The first call of every worker thread: on Windows the x87 unit set to the 64-bit precision of
// the program's long double arithmetic (each thread starts at 53 bits); nothing on POSIX.
void enterWorkerThread() noexcept;

// How many workers to start, from 1 to most: the processors the process may run on (on Linux those
// of its affinity mask, elsewhere all the machine has).
[[nodiscard]] unsigned usableWorkers(unsigned most) noexcept;

}  // namespace horalux
