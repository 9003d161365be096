// Reading a caller log line by line, from memory and from a host file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/file_source.hpp"
#include "files/text_reader.hpp"
#include "micro_sample.hpp"
#include "support/memory_source.hpp"
#include "support/reader_lines.hpp"

namespace {

using horalux::bench::sampleLog;

constexpr std::size_t Records = 20'000;

// Takes any failure of readLine as the end, be it the end of the bytes or a read error. lines is
// set to 0 on entry, so afterwards it holds the count of the latest pass alone; the callers
// multiply it by the iterations.
void readAll(benchmark::State& state, horalux::TextReader& reader, std::size_t& lines) {
  lines = 0;
  for (;;) {
    auto line = reader.readLine();
    if (!line) break;
    benchmark::DoNotOptimize(line->data());
    ++lines;
  }
  // An empty pass would otherwise show a very good time for no work.
  if (lines == 0) state.SkipWithError("no line read");
}

void readLinesFromMemory(benchmark::State& state) {
  const std::string log = sampleLog(Records);
  // 0: as much as the reader asks for; otherwise the source hands over this many bytes a read.
  const auto chunk = static_cast<std::size_t>(state.range(0));
  std::size_t lines = 0;
  for (auto _ : state) {
    // readAll uses a reader up, so an iteration needs a new one, and building it falls within the
    // measured time.
    horalux::TextReader reader(std::make_unique<horalux::MemoryByteSource>(log, chunk));
    readAll(state, reader, lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
  // The same log is read each time, so the last pass's count times the iterations is the total;
  // kIsRate turns it into lines per second.
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
}
BENCHMARK(readLinesFromMemory)->Arg(0)->Arg(512)->Unit(benchmark::kMillisecond);

void readLinesFromFile(benchmark::State& state) {
  const std::string log = sampleLog(Records);
  // The process id keeps two runs at the same time from writing and removing one another's file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("horalux_micro_" + std::to_string(::getpid()) + ".log");
  // The temporary stream is flushed and closed at the end of this statement, before the loop opens
  // the file.
  std::ofstream(path, std::ios::binary) << log;
  std::size_t lines = 0;
  for (auto _ : state) {
    auto source = horalux::openHostFileSource(path);
    if (!source) {
      state.SkipWithError("cannot open the sample log");
      // Without the break, *source would be used with no value in it; leaving the loop also leads
      // on to the removal of the file.
      break;
    }
    horalux::TextReader reader(std::move(*source));
    readAll(state, reader, lines);
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
}
BENCHMARK(readLinesFromFile)->Unit(benchmark::kMillisecond);

// Every line handed over in one pass, as the scan reads the log.
void forEachLineFromMemory(benchmark::State& state) {
  const std::string log = sampleLog(Records);
  std::size_t lines = 0;
  for (auto _ : state) {
    horalux::TextReader reader(std::make_unique<horalux::MemoryByteSource>(log));
    lines = 0;
    auto all = horalux::testing::forEachLine(reader, [&](std::string_view line) {
      benchmark::DoNotOptimize(line.data());
      ++lines;
    });
    if (!all || lines == 0) state.SkipWithError("the lines were not read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
}
BENCHMARK(forEachLineFromMemory)->Unit(benchmark::kMillisecond);

// Lines cut by NUL bytes and lone LFs take the slower, copying path.
void readLinesWithNoise(benchmark::State& state) {
  std::string log = sampleLog(Records);
  // Overwrites bytes and inserts none, so log.size() still stands for the bytes read: offset 97
  // becomes NUL, 308 LF, 519 NUL and so on.
  for (std::size_t i = 97; i < log.size(); i += 211) log[i] = (i / 211) % 2 == 0 ? '\0' : '\n';
  std::size_t lines = 0;
  for (auto _ : state) {
    horalux::TextReader reader(std::make_unique<horalux::MemoryByteSource>(log));
    readAll(state, reader, lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
}
BENCHMARK(readLinesWithNoise)->Unit(benchmark::kMillisecond);

}  // namespace
