// Writes an invented caller log of N records for the benchmarks (tests/support/log_shapes.hpp
// makes the records), and beside it the counts that a correct scan must find.
//
//   horalux_make_log [--shape=board|detail|wide] RECORDS SEED LOG
//
// LOG.expected gets "records", "lines", "calls" (the total over the hours 0 to 23), "first" and
// "last" (caller numbers) and "hours" (the 24 counts). The total is also printed.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "support/log_shapes.hpp"

namespace {

using horalux::testing::LogShape;

// Gives 2 for a bad command line, so that main can return the call itself; host file errors give 1
// instead.
int usage() {
  std::fputs("usage: horalux_make_log [--shape=board|detail|wide] RECORDS SEED LOG\n", stderr);
  return 2;
}

// Takes only a text that is an unsigned decimal from end to end. from_chars skips no blanks and
// takes no sign here, an empty text or a number above 2^64 - 1 gives an error, and the test of ptr
// refuses a tail, as in "12x".
bool parse(const char* text, std::uint64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end;
}

// Empties the buffer into the file so that main can fill it again. An empty buffer counts as
// written; after a short write the text stays in the buffer and main gives up.
bool write(std::FILE* file, std::string& buffer, const std::string& path) {
  if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
    std::perror(path.c_str());
    return false;
  }
  buffer.clear();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  LogShape shape = LogShape::Board;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--shape=")) {
    const std::string_view name = std::string_view(argv[1]).substr(8);
    if (name == "detail") {
      shape = LogShape::Detail;
    } else if (name == "wide") {
      shape = LogShape::Wide;
    } else if (name != "board") {
      return usage();
    }
    // Drops the option, so that RECORDS, SEED and LOG are argv[1] to argv[3] and argc is 4 with or
    // without it.
    --argc;
    ++argv;
  }
  std::uint64_t records = 0;
  std::uint64_t seed = 0;
  if (argc != 4 || !parse(argv[1], records) || !parse(argv[2], seed)) return usage();
  const std::string logPath = argv[3];

  std::FILE* file = std::fopen(logPath.c_str(), "wb");
  if (file == nullptr) {
    std::perror(logPath.c_str());
    return 1;
  }
  horalux::testing::ShapedLogWriter writer(shape, seed);
  std::string buffer;
  writer.header(buffer);
  for (std::uint64_t written = 0; written < records;) {
    // day hears how many records are still wanted, and the loop ends only once its answers add up
    // to RECORDS. For 0 records the log is the header alone.
    written += writer.day(buffer, records - written);
    // Writing from 1 MiB up keeps a long log from piling up in memory; the rest goes out after the
    // loop.
    if (buffer.size() >= (std::size_t{1} << 20) && !write(file, buffer, logPath)) return 1;
  }
  if (!write(file, buffer, logPath)) return 1;
  // stdio may still hold bytes of the log, so a full disk can show up only at fclose.
  if (std::fclose(file) != 0) {
    std::perror(logPath.c_str());
    return 1;
  }

  const horalux::testing::ShapeCounts& counts = writer.counts();
  const std::string expectedPath = logPath + ".expected";
  std::FILE* expected = std::fopen(expectedPath.c_str(), "w");
  if (expected == nullptr) {
    std::perror(expectedPath.c_str());
    return 1;
  }
  std::fprintf(expected, "records %llu\nlines %llu\ncalls %llu\nfirst %llu\nlast %llu\nhours",
               static_cast<unsigned long long>(records), static_cast<unsigned long long>(counts.lines),
               static_cast<unsigned long long>(counts.calls), static_cast<unsigned long long>(counts.firstCaller),
               static_cast<unsigned long long>(records == 0 ? 0 : counts.lastCaller));
  for (const auto count : counts.hours) std::fprintf(expected, " %llu", static_cast<unsigned long long>(count));
  std::fputc('\n', expected);
  if (std::fclose(expected) != 0) {
    std::perror(expectedPath.c_str());
    return 1;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(counts.calls));
  return 0;
}
