// examineLine on the kinds of line a caller record holds, and a whole scan of a log in memory.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>

#include "micro_sample.hpp"
#include "scan/scan_caller_log.hpp"
#include "support/memory_source.hpp"

namespace {

class CountingProgress final : public horalux::ProgressHook {
 public:
  void callerNumber(horalux::Real lastCaller) override {
    benchmark::DoNotOptimize(lastCaller);
    ++calls;
  }
  long calls = 0;
};

class FixedClock final : public horalux::Clock {
 public:
  [[nodiscard]] horalux::ClockReading now() const override { return {1997, 1, 3, 9, 30, 0, 0}; }
};

constexpr std::array<std::string_view, 6> Record = {
    "CALLER  1006098",
    "  Name    : Tamsin Rookwood        From : Lantern Bay",
    "  Baud    : 28800  Node 2",
    "    Connection called at 21:14:07 on 03-04-91",
    "  Time on : 17 min   Files down : 3",
    "  --------------------------------------------------------------",
};

// One whole record, line by line, as the scan sees it.
void examineRecord(benchmark::State& state) {
  horalux::HourlyTally tally;
  horalux::ScanState scanState = horalux::ScanState::SeekingCall;
  CountingProgress progress;
  for (auto _ : state) {
    for (const std::string_view line : Record) horalux::examineLine(line, scanState, tally, progress);
  }
  benchmark::DoNotOptimize(tally);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Record.size()));
}
BENCHMARK(examineRecord);

// One kind of line at a time, in the state in which the scan meets it.
void examineOneLine(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const std::string_view line = Record[index];
  const bool awaiting = index >= 4;
  horalux::HourlyTally tally;
  CountingProgress progress;
  for (auto _ : state) {
    horalux::ScanState scanState =
        awaiting ? horalux::ScanState::AwaitingSeparator : horalux::ScanState::SeekingCall;
    horalux::examineLine(line, scanState, tally, progress);
    benchmark::DoNotOptimize(scanState);
  }
  benchmark::DoNotOptimize(tally);
  state.SetLabel(index == 0   ? "caller"
                 : index == 3 ? "call time"
                 : index == 5 ? "separator (awaiting)"
                 : index == 4 ? "detail (awaiting)"
                              : "detail (seeking)");
}
BENCHMARK(examineOneLine)->DenseRange(0, 5);

void scanLogInMemory(benchmark::State& state) {
  const std::string log = horalux::bench::sampleLog(20'000);
  const FixedClock clock;
  for (auto _ : state) {
    horalux::TextReader reader(std::make_unique<horalux::MemoryByteSource>(log));
    CountingProgress progress;
    auto tally = horalux::scanCallerLog(reader, clock, progress);
    if (!tally) {
      state.SkipWithError("the scan failed");
      break;
    }
    benchmark::DoNotOptimize(tally->callsByHour);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
}
BENCHMARK(scanLogInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
