// The progress line as the scan drives it: a new caller number once a record, on the screen model
// with no terminal to show it.
#include <benchmark/benchmark.h>

#include "run/caller_line_progress.hpp"
#include "support/scripted_console.hpp"

namespace {

void progressLine(benchmark::State& state) {
  horalux::testing::ScriptedConsole scripted;
  horalux::CallerLineProgress progress(scripted.console);
  horalux::Real caller = 1'000'000;
  for (auto _ : state) {
    // One record: the scan tells its number once.
    progress.callerNumber(caller);
    // Caller numbers of seven digits, as in a log of millions of calls.
    caller = caller < 9'999'999 ? caller + 1 : 1'000'000;
  }
  benchmark::DoNotOptimize(scripted.screen().cell(11, 12));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(progressLine);

}  // namespace
