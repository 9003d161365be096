#pragma once
// Generated logs full of near misses of the record rules, for the scan's differential test and
// the fixed list of bulletin checksums (bench/bulletin-sha256.txt).
#include <random>
#include <string>

namespace horalux::testing {

// A log of 1 to 120 lines, mostly pieces of the markers, so that matches and near misses fall at
// every column and at both ends of a line. Noisy (every third round): now and then a lone CR, an
// LF before a CR, a NUL, a line beyond the length the reader keeps with a marker across its end.
[[nodiscard]] std::string randomLog(std::mt19937& random, int round);

// The seed of the sequence of random logs that the tests and the checksum list share.
inline constexpr unsigned RandomLogSeed = 20261222;

}  // namespace horalux::testing
