// Writes an invented caller log of N records for the benchmarks, seeded so that the same
// arguments always give the same bytes, and beside it the counts that a correct scan must find.
//
//   horalux_make_log [--shape=board|detail] RECORDS SEED LOG
//
// LOG.expected gets "records", "lines", "calls" (the total over the hours 0 to 23), "first" and
// "last" (caller numbers) and "hours" (the 24 counts). The total is also printed.
//
// Two shapes of record, each with a caller line first and a separator line last. Calls of one day
// come in order of time with more of them in the evening than at dawn. Every name and town is
// made up.
// - board (the default): a busy multi-node board. A few detail lines, a call-time line ("called
//   at hh:mm:ss" at column 26), sometimes a second one that must not count, sometimes none at all
//   (a caller who hung up during logon), and detail lines after the call.
// - detail: 2 to 4 detail lines of 30 to 50 characters before the call-time line, each searched
//   whole for the marker; the marker anywhere from column 16 to 40; only the separator after it.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }
  std::uint32_t between(std::uint32_t low, std::uint32_t high) { return low + below(high - low + 1); }
  bool chance(std::uint32_t perThousand) { return below(1000) < perThousand; }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 24> FirstNames = {"Abel",   "Brisa",  "Corwin", "Dalla",  "Emrys",   "Farah",
                                                         "Gideon", "Hesper", "Ivo",    "Junie",  "Kasimir", "Liesel",
                                                         "Morrow", "Nadia",  "Osric",  "Perrin", "Quenby",  "Rosalind",
                                                         "Saul",   "Tamsin", "Ulric",  "Verity", "Wendel",  "Yara"};
constexpr std::array<std::string_view, 20> LastNames = {
    "Ambercombe", "Blackthorn", "Crowley",     "Dewhurst",  "Eastwick", "Foxley",       "Greymoor",
    "Hatherly",   "Inchbald",   "Jessop",      "Kingsmere", "Loxley",   "Merriweather", "Northcott",
    "Oddie",      "Pennick",    "Quarrington", "Rookwood",  "Sallow",   "Thistlewood"};
constexpr std::array<std::string_view, 12> Towns = {"Alderbury Cross", "Bramblefold", "Coldharbour", "Deepdene",
                                                    "Ewecombe",        "Foxhollow",   "Gallowmere",  "Hobbs Ferry",
                                                    "Kettlewick",      "Lantern Bay", "Marshgate",   "Owlsbury"};
constexpr std::array<std::string_view, 6> Bauds = {"2400", "9600", "14400", "16800", "28800", "33600"};
constexpr std::array<std::string_view, 5> Extras = {"  Uploads : 2 files, 311 K", "  Left a message for the sysop",
                                                    "  Played the trivia door", "  Joined conference 3 (Gardening)",
                                                    "  Paged the sysop, no answer"};

// Relative share of each hour of the day: a quiet early morning, busy evenings.
constexpr std::array<std::uint32_t, 24> HourWeights = {4, 3, 2, 1, 1, 1, 1,  2,  3,  3,  4,  4,
                                                       5, 5, 5, 6, 7, 9, 11, 13, 14, 13, 10, 7};

class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(Chunk + 4096); }
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void text(std::string_view s) { buffer_.append(s); }
  void padded(std::string_view s, std::size_t width) {
    buffer_.append(s);
    if (s.size() < width) buffer_.append(width - s.size(), ' ');
  }
  void number(std::uint64_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
  }
  void twoDigits(unsigned n) {
    buffer_.push_back(static_cast<char>('0' + n / 10));
    buffer_.push_back(static_cast<char>('0' + n % 10));
  }
  void lineEnd() {
    buffer_.append("\r\n");
    ++lines_;
    if (buffer_.size() >= Chunk) flush();
  }
  void flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("horalux_make_log: write");
      std::exit(1);
    }
    buffer_.clear();
  }
  [[nodiscard]] std::uint64_t lines() const { return lines_; }

 private:
  static constexpr std::size_t Chunk = 1 << 20;
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t lines_ = 0;
};

struct Date {
  unsigned month, day, year;
};

Date dateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  return {static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
          static_cast<unsigned>(static_cast<int>(ymd.year()) % 100)};
}

void date(Output& out, Date d) {
  out.twoDigits(d.month);
  out.text("-");
  out.twoDigits(d.day);
  out.text("-");
  out.twoDigits(d.year);
}

void clock(Output& out, unsigned secondOfDay) {
  out.twoDigits(secondOfDay / 3600);
  out.text(":");
  out.twoDigits(secondOfDay / 60 % 60);
  out.text(":");
  out.twoDigits(secondOfDay % 60);
}

unsigned drawHour(Random& random) {
  static const std::uint32_t total = [] {
    std::uint32_t sum = 0;
    for (auto w : HourWeights) sum += w;
    return sum;
  }();
  std::uint32_t pick = random.below(total);
  unsigned hour = 0;
  while (pick >= HourWeights[hour]) pick -= HourWeights[hour++];
  return hour;
}

// What the records written so far hold: the calls that count, by hour.
struct Counts {
  std::array<std::uint64_t, 24> hours{};
  std::uint64_t calls = 0;
  void call(unsigned secondOfDay) {
    ++hours[secondOfDay / 3600];
    ++calls;
  }
};

void callerLine(Output& out, std::uint64_t caller) {
  out.text("CALLER  ");
  out.number(caller);
  out.lineEnd();
}

constexpr std::string_view BoardSeparator = "  --------------------------------------------------------------";
constexpr std::string_view DetailSeparator = "  --------------------------------";

void boardRecord(Output& out, Random& random, unsigned at, Date d, Counts& counts) {
  out.text("  Name    : ");
  std::string_view first = FirstNames[random.below(FirstNames.size())];
  std::string_view last = LastNames[random.below(LastNames.size())];
  out.text(first);
  out.text(" ");
  out.padded(last, 22 - std::min<std::size_t>(21, first.size() + 1));
  out.text(" From : ");
  out.text(Towns[random.below(Towns.size())]);
  out.lineEnd();

  if (random.chance(15)) {
    // Hung up during logon: the record has no call time and counts no call.
    out.text("  ** Carrier lost before logon completed **");
    out.lineEnd();
    return;
  }
  out.text("  Baud    : ");
  out.padded(Bauds[random.below(Bauds.size())], 6);
  out.text(" Node ");
  out.number(1 + random.below(4));
  out.lineEnd();

  out.text("    Connection called at ");
  clock(out, at);
  out.text(" on ");
  date(out, d);
  out.lineEnd();
  counts.call(at);

  if (random.chance(30)) {
    // A second time in the same record: only the first one counts.
    out.text("    Callback dialled at ");
    clock(out, std::min(at + 60 + random.below(600), 86399u));
    out.lineEnd();
  }
  out.text("  Time on : ");
  out.number(random.between(2, 60));
  out.text(" min   Files down : ");
  out.number(random.below(6));
  out.lineEnd();
  if (random.chance(120)) {
    out.text(Extras[random.below(Extras.size())]);
    out.lineEnd();
  }
}

// The detail lines of the second shape: a label and a few values, filled with dots to a length
// of 30 to 50 characters. None holds the call-time marker.
void detailLine(Output& out, Random& random, unsigned kind) {
  std::string line;
  switch (kind % 4) {
    case 0:
      line.append("  User     : ")
          .append(FirstNames[random.below(FirstNames.size())])
          .append(" ")
          .append(LastNames[random.below(LastNames.size())]);
      break;
    case 1: line.append("  Location : ").append(Towns[random.below(Towns.size())]); break;
    case 2:
      line.append("  Modem    : ")
          .append(Bauds[random.below(Bauds.size())])
          .append(" bps, node ")
          .push_back(static_cast<char>('1' + random.below(4)));
      break;
    default: line.append("  Activity : ").append(Extras[random.below(Extras.size())].substr(2)); break;
  }
  const std::size_t length = random.between(30, 50);
  if (line.size() > length) line.resize(length);
  if (line.size() < length) line.push_back(' ');
  line.append(length - line.size(), '.');
  out.text(line);
  out.lineEnd();
}

void detailRecord(Output& out, Random& random, unsigned at, Date d, Counts& counts) {
  const unsigned details = random.between(2, 4);
  const unsigned firstKind = random.below(4);
  for (unsigned i = 0; i < details; ++i) detailLine(out, random, firstKind + i);

  // "led at " from column 16 to 40: "called" begins three characters earlier.
  const std::size_t marker = random.between(16, 40);
  std::string lead = "  Logon on node ";
  lead.push_back(static_cast<char>('1' + random.below(4)));
  lead.append(", ");
  const std::size_t leadLength = marker - 1 - 3;
  if (lead.size() > leadLength) lead.resize(leadLength);
  lead.append(leadLength - lead.size(), '.');
  out.text(lead);
  out.text("called at ");
  clock(out, at);
  out.text(" on ");
  date(out, d);
  out.lineEnd();
  counts.call(at);
}

int usage() {
  std::fputs("usage: horalux_make_log [--shape=board|detail] RECORDS SEED LOG\n", stderr);
  return 2;
}

bool parse(const char* text, std::uint64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  auto record = boardRecord;
  std::string_view separator = BoardSeparator;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--shape=")) {
    const std::string_view shape = std::string_view(argv[1]).substr(8);
    if (shape == "detail") {
      record = detailRecord;
      separator = DetailSeparator;
    } else if (shape != "board") {
      return usage();
    }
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

  Random random(seed);
  Counts counts;
  const std::uint64_t firstCaller = 1000 + random.below(9000);
  std::uint64_t caller = firstCaller;
  std::chrono::sys_days day =
      std::chrono::sys_days{std::chrono::year{1991} / 3 / 4} + std::chrono::days{random.below(365)};
  std::uint64_t lines = 0;
  {
    Output out(file);
    // Time at column 37, date at column 49.
    const unsigned openedAt = random.below(60);
    out.padded("=== Moonraker Ridge BBS - opened", 36);
    clock(out, openedAt);
    out.text(" on ");
    date(out, dateOf(day));
    out.lineEnd();

    std::vector<unsigned> times;
    std::uint64_t written = 0;
    while (written < records) {
      // A busy board with four nodes: 80 to 160 calls a day, in order of time.
      const std::uint64_t today = std::min<std::uint64_t>(random.between(80, 160), records - written);
      times.clear();
      for (std::uint64_t i = 0; i < today; ++i) {
        times.push_back(drawHour(random) * 3600 + random.below(3600));
      }
      std::sort(times.begin(), times.end());
      const Date d = dateOf(day);

      for (const unsigned at : times) {
        callerLine(out, caller++);
        record(out, random, at, d, counts);
        out.text(separator);
        out.lineEnd();
      }
      written += today;
      day += std::chrono::days{1};
    }
    out.flush();
    lines = out.lines();
  }
  if (std::fclose(file) != 0) {
    std::perror(logPath.c_str());
    return 1;
  }

  const std::string expectedPath = logPath + ".expected";
  std::FILE* expected = std::fopen(expectedPath.c_str(), "w");
  if (expected == nullptr) {
    std::perror(expectedPath.c_str());
    return 1;
  }
  std::fprintf(expected, "records %llu\nlines %llu\ncalls %llu\nfirst %llu\nlast %llu\nhours",
               static_cast<unsigned long long>(records), static_cast<unsigned long long>(lines),
               static_cast<unsigned long long>(counts.calls), static_cast<unsigned long long>(firstCaller),
               static_cast<unsigned long long>(records == 0 ? 0 : caller - 1));
  for (const auto count : counts.hours) std::fprintf(expected, " %llu", static_cast<unsigned long long>(count));
  std::fputc('\n', expected);
  if (std::fclose(expected) != 0) {
    std::perror(expectedPath.c_str());
    return 1;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(counts.calls));
  return 0;
}
