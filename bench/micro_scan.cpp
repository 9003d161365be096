// The scan's own loop (scanCallerLog) over logs in memory: the usual records, and logs of one kind
// of line each, in the state in which the scan meets that line; once with the program's progress
// line on the screen model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "micro_sample.hpp"
#include "run/caller_line_progress.hpp"
#include "scan/scan_caller_log.hpp"
#include "support/fixed_clock.hpp"
#include "support/memory_source.hpp"
#include "support/scripted_console.hpp"

namespace {

using horalux::testing::FixedClock;

class CountingProgress final {
 public:
  void callerNumber(horalux::Real lastCaller) {
    benchmark::DoNotOptimize(lastCaller);
    ++calls;
  }
  void scanEnded() {}
  long calls = 0;
};

template <class Hook>
void scanLog(benchmark::State& state, const std::string& log, std::size_t lines, Hook& progress) {
  const FixedClock clock;
  for (auto _ : state) {
    horalux::TextReader reader(std::make_unique<horalux::MemoryByteSource>(log));
    auto tally = horalux::scanCallerLog(reader, clock, progress);
    if (!tally) {
      state.SkipWithError("the scan failed");
      break;
    }
    benchmark::DoNotOptimize(tally->callsByHour);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines));
}

constexpr std::size_t Records = 20'000;
constexpr std::size_t LinesPerRecord = 6;

void scanRecords(benchmark::State& state) {
  CountingProgress progress;
  scanLog(state, horalux::bench::sampleLog(Records), Records * LinesPerRecord, progress);
}
BENCHMARK(scanRecords)->Unit(benchmark::kMillisecond);

// The same log with the progress line the program shows, on the screen model alone.
void scanRecordsWithProgressLine(benchmark::State& state) {
  horalux::testing::ScriptedConsole scripted;
  horalux::CallerLineProgress progress(scripted.console);
  scanLog(state, horalux::bench::sampleLog(Records), Records * LinesPerRecord, progress);
}
BENCHMARK(scanRecordsWithProgressLine)->Unit(benchmark::kMillisecond);

// A header, an opening line that sets the state, then one kind of line many times over.
void scanOneKindOfLine(benchmark::State& state) {
  struct Kind {
    const char* label;
    std::string_view opening;
    std::string_view line;
  };
  static constexpr Kind Kinds[] = {
      {"caller (seeking)", "", "CALLER  1006098"},
      {"detail (seeking)", "", "  Name    : Tamsin Rookwood        From : Lantern Bay"},
      {"detail (awaiting)", "    Connection called at 21:14:07 on 03-04-91", "  Time on : 17 min   Files down : 3"},
      {"call and separator", "",
       "    Connection called at 21:14:07 on 03-04-91\r\n  "
       "--------------------------------------------------------------"},
  };
  const Kind& kind = Kinds[state.range(0)];
  constexpr std::size_t Copies = 100'000;
  std::string log = "=== Moonraker Ridge BBS - opened    00:00:12 on 03-04-91\r\n";
  log.append(kind.opening).append("\r\n");
  for (std::size_t i = 0; i < Copies; ++i) log.append(kind.line).append("\r\n");
  const std::size_t linesPerCopy = 1 + static_cast<std::size_t>(std::ranges::count(kind.line, '\n'));
  CountingProgress progress;
  scanLog(state, log, Copies * linesPerCopy, progress);
  state.SetLabel(kind.label);
}
BENCHMARK(scanOneKindOfLine)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
