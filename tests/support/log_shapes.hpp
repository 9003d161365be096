#pragma once
// Invented caller logs of three shapes, seeded so that the same arguments always give the same
// bytes: what the benchmarks time (bench/make_caller_log.cpp writes them to files) and what the
// differential tests read, with noise. Every name and town is made up.
//
// Each record has a caller line first and a separator line last; the calls of one day come in
// order of time, more in the evening than at dawn.
// - Board: a busy multi-node board. A few detail lines, the call time ("called at hh:mm:ss" at
//   column 26), sometimes a second one that must not count, sometimes none (a caller who hung up
//   during logon), and detail lines after the call.
// - Detail: 2 to 4 detail lines of 30 to 50 characters before the call-time line, each searched
//   whole for the marker; the marker anywhere from column 16 to 40; only the separator after it.
// - Wide: 2 to 4 detail lines of 50 to 90 characters with dashes and near misses of the marker,
//   the marker 30 to 60 columns in after a varied prefix, and separators that are whole rows of
//   dashes or of dash patterns.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace horalux::testing {

enum class LogShape { Board, Detail, Wide };

// What the records written so far hold.
struct ShapeCounts {
  std::array<std::uint64_t, 24> hours{};  // the calls that count, by hour
  std::uint64_t calls = 0;
  std::uint64_t records = 0;
  std::uint64_t lines = 0;
  std::uint64_t firstCaller = 0;
  std::uint64_t lastCaller = 0;
};

class Random;

class ShapedLogWriter {
 public:
  ShapedLogWriter(LogShape shape, std::uint64_t seed);
  ShapedLogWriter(const ShapedLogWriter&) = delete;
  ShapedLogWriter& operator=(const ShapedLogWriter&) = delete;
  ~ShapedLogWriter();

  // Appends the header line: the time since which the log runs at column 37, its date at 49.
  void header(std::string& out);
  // Appends the records of the next day, at most left of them; gives how many.
  std::uint64_t day(std::string& out, std::uint64_t left);
  [[nodiscard]] const ShapeCounts& counts() const { return counts_; }

 private:
  LogShape shape_;
  std::unique_ptr<Random> random_;
  std::uint64_t firstCaller_;
  std::uint64_t caller_;
  std::chrono::sys_days day_;
  ShapeCounts counts_;
};

// A whole log of the shape for the tests, seeded from random. Noisy: now and then a lone CR or
// LF, an LF before a CR, a NUL, a CR CR LF, a line beyond the length the reader keeps with a
// marker across its end, and rarely a 1Ah, which ends the data where it stands.
[[nodiscard]] std::string shapedLog(std::mt19937& random, std::size_t records, LogShape shape, bool noisy);

}  // namespace horalux::testing
