#pragma once
// Generated caller logs of the two shapes the benchmarks time, for the differential tests.
#include <cstddef>
#include <random>
#include <string>

namespace horalux::testing {

// Board: a few detail lines, the call time at column 26, now and then a second time that must not
// count, or none at all, detail lines after the call. Detail: 2 to 4 detail lines of 30 to 50
// characters searched whole before the call, the marker anywhere from column 16 to 40, only the
// separator after it.
enum class LogShape { Board, Detail };

// A header and records of CR LF lines. Noisy: now and then a lone CR or LF, an LF before a CR, a
// NUL, a CR CR LF, a line beyond the length the reader keeps with a marker across its end, and
// rarely a 1Ah, which ends the data where it stands.
[[nodiscard]] std::string shapedLog(std::mt19937& random, std::size_t records, LogShape shape, bool noisy);

}  // namespace horalux::testing
