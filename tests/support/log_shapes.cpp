/*
 * Builds caller logs from one seeded generator, appending to a string the caller owns and counting
 * as it goes. A writer's header() comes first; each day() then draws that day's call times, sorts
 * them and sends each through the record function of the writer's shape, which writes through
 * Output and notes counted calls in ShapeCounts. All draws come from one Random in a fixed
 * sequence, so adding, dropping or reordering a draw changes what follows it. shapedLog() drives
 * the writer for tests and can put noise into the text afterwards, which the counts do not
 * reflect.
 */
#include "support/log_shapes.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_reader.hpp"

namespace horalux::testing {

// splitmix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // The state just steps by a constant, wrapping at 64 bits, and the result is a mix of it, so a
  // seed of zero works as well as another.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }
  // Both ends are included, and high must not be below low: between(30, 50) draws below(21) and
  // gives 30 to 50.
  std::uint32_t between(std::uint32_t low, std::uint32_t high) { return low + below(high - low + 1); }
  // Takes one draw whatever the odds: chance(15) holds for draws 0 to 14, which is 1.5 percent.
  bool chance(std::uint32_t perThousand) { return below(1000) < perThousand; }

 private:
  std::uint64_t state_;
};

namespace {

// The length of each of these lists enters the draws, so one more name or town gives other logs
// for the same seeds.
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
// Each entry starts with two blanks, which detailLine() cuts off by position; a new one needs them
// too, and must not hold "led at ".
constexpr std::array<std::string_view, 5> Extras = {"  Uploads : 2 files, 311 K", "  Left a message for the sysop",
                                                    "  Played the trivia door", "  Joined conference 3 (Gardening)",
                                                    "  Paged the sysop, no answer"};

// Relative share of each hour of the day: a quiet early morning, busy evenings.
constexpr std::array<std::uint32_t, 24> HourWeights = {4, 3, 2, 1, 1, 1, 1,  2,  3,  3,  4,  4,
                                                       5, 5, 5, 6, 7, 9, 11, 13, 14, 13, 10, 7};

// The log as it is made: a string that the caller empties now and then, and the count of its
// lines.
class Output {
 public:
  // Keeps references to both, so the buffer and the line count must outlive it; header() and day()
  // make one for the length of a call.
  Output(std::string& buffer, std::uint64_t& lines) : buffer_(buffer), lines_(lines) {}

  void text(std::string_view s) { buffer_.append(s); }
  // A text longer than width goes out whole, which shifts the columns after it.
  void padded(std::string_view s, std::size_t width) {
    buffer_.append(s);
    if (s.size() < width) buffer_.append(width - s.size(), ' ');
  }
  void number(std::uint64_t n) {
    // The largest 64-bit number has 20 digits, so the conversion cannot run out of room and its
    // error code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
  }
  // n must be below 100: a greater tens part would give a character past '9'.
  void twoDigits(unsigned n) {
    buffer_.push_back(static_cast<char>('0' + n / 10));
    buffer_.push_back(static_cast<char>('0' + n % 10));
  }
  // The line count rises here and nowhere else, so a line that ends by other means goes uncounted.
  void lineEnd() {
    buffer_.append("\r\n");
    ++lines_;
  }

 private:
  std::string& buffer_;
  std::uint64_t& lines_;
};

// dateOf() fills this by position, so the order month, day, year matters.
struct Date {
  unsigned month, day, year;
};

Date dateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  // The year keeps its last two digits, as twoDigits() needs: 1991 becomes 91.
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

// Takes 0 to 86399 and writes eight characters: 30900 gives 08:35:00.
void clock(Output& out, unsigned secondOfDay) {
  out.twoDigits(secondOfDay / 3600);
  out.text(":");
  out.twoDigits(secondOfDay / 60 % 60);
  out.text(":");
  out.twoDigits(secondOfDay % 60);
}

// Walks the weights, taking each off the pick until the rest falls inside one. The weights add up
// to 134; a pick of 8 loses 4 and then 3, and the remaining 1 is below the 2 of hour 2. Since the
// pick is below the total, the walk stops by hour 23.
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

// Called once for a record that writes a call time that counts, and not for a second time in it.
// secondOfDay must be below 86400 to stay within the 24 hours.
void countCall(ShapeCounts& counts, unsigned secondOfDay) {
  ++counts.hours[secondOfDay / 3600];
  ++counts.calls;
}

void callerLine(Output& out, std::uint64_t caller) {
  out.text("CALLER  ");
  out.number(caller);
  out.lineEnd();
}

// The two blanks put the dashes at columns 3 to 5, where the record rules look for a separator.
constexpr std::string_view BoardSeparator = "  --------------------------------------------------------------";
constexpr std::string_view DetailSeparator = "  --------------------------------";

void boardRecord(Output& out, Random& random, unsigned at, Date d, ShapeCounts& counts) {
  out.text("  Name    : ");
  std::string_view first = FirstNames[random.below(FirstNames.size())];
  std::string_view last = LastNames[random.below(LastNames.size())];
  out.text(first);
  out.text(" ");
  // First name, blank and last name fill 22 columns together: "Abel" leaves 17 for the last name.
  // The cap of 21 keeps the unsigned width from wrapping below zero should a first name be very
  // long.
  out.padded(last, 22 - std::min<std::size_t>(21, first.size() + 1));
  out.text(" From : ");
  out.text(Towns[random.below(Towns.size())]);
  out.lineEnd();

  // Leaving here skips countCall(), while day() still adds the separator and counts the record, so
  // a Board log can hold fewer calls than records.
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

  // This text is 25 characters long, so the hour stands at column 26 and the marker "led at " at
  // column 19, past the column 15 from which it is searched.
  out.text("    Connection called at ");
  clock(out, at);
  out.text(" on ");
  date(out, d);
  out.lineEnd();
  countCall(counts, at);

  if (random.chance(30)) {
    // A second time in the same record: only the first one counts.
    out.text("    Callback dialled at ");
    // One to eleven minutes after the call, held at 23:59:59 so that a late call does not give an
    // hour of 24.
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
    // push_back() returns nothing, so it has to come last in the chain.
    case 2:
      line.append("  Modem    : ")
          .append(Bauds[random.below(Bauds.size())])
          .append(" bps, node ")
          .push_back(static_cast<char>('1' + random.below(4)));
      break;
    default: line.append("  Activity : ").append(Extras[random.below(Extras.size())].substr(2)); break;
  }
  // The text is cut to the drawn length, or gets one blank and then dots: "  Location : Deepdene"
  // has 21 characters and takes a blank and 8 dots to reach 30. After these steps it is never
  // longer than length, so the subtraction cannot wrap.
  const std::size_t length = random.between(30, 50);
  if (line.size() > length) line.resize(length);
  if (line.size() < length) line.push_back(' ');
  line.append(length - line.size(), '.');
  out.text(line);
  out.lineEnd();
}

void detailRecord(Output& out, Random& random, unsigned at, Date d, ShapeCounts& counts) {
  const unsigned details = random.between(2, 4);
  // Consecutive kinds, taken modulo 4, keep the up to four detail lines of a record different:
  // from 3, three lines are of kinds 3, 0 and 1.
  const unsigned firstKind = random.below(4);
  for (unsigned i = 0; i < details; ++i) detailLine(out, random, firstKind + i);

  // "led at " from column 16 to 40: "called" begins three characters earlier.
  const std::size_t marker = random.between(16, 40);
  std::string lead = "  Logon on node ";
  lead.push_back(static_cast<char>('1' + random.below(4)));
  lead.append(", ");
  // For marker 16 the lead is 12 characters, "called" starts at column 13 and "led at " at 16, so
  // the hour follows at column 23.
  const std::size_t leadLength = marker - 1 - 3;
  // The full lead has 19 characters, so a marker before column 23 cuts into it, down to "  Logon
  // on n" at 16.
  if (lead.size() > leadLength) lead.resize(leadLength);
  lead.append(leadLength - lead.size(), '.');
  out.text(lead);
  out.text("called at ");
  clock(out, at);
  out.text(" on ");
  date(out, d);
  out.lineEnd();
  countCall(counts, at);
}

// The third shape: a board that writes wide. 2 to 4 detail lines of 50 to 90 characters, some
// with runs of dashes and with "l?d " that is no call time; the call-time line's marker 30 to 60
// columns in after a varied prefix; a line or two after the call with dashes away from column 3;
// separators that are whole rows of dashes or of dash patterns.
constexpr std::array<std::string_view, 6> WideDetails = {
    "  Transfer : filed 3 messages, held 2 -- queue flushed",
    "  Doors    : Gold d lucky draw played twice, bold d-mode",
    "  Protocol : ZMODEM -- 1024 byte blocks -- CRC-32 -- resumed",
    "  Terminal : ANSI 80x25 with the old d scheme held on",
    "  Caller's : \"Cold day at the lake\" left in the wall",
    "  Node log : ---- nothing to report ---- all lines held",
};
constexpr std::array<std::string_view, 5> WidePrefixes = {"  [node 2] logon from ", "  >> session on line 4 for ",
                                                          "  (local) console test by ", "  [node 1] ", "  :: "};
// Each pattern has dashes in columns 3 to 5; one without them there would not end its record.
constexpr std::array<std::string_view, 4> WideSeparators = {
    "-------------------------------------------------------------------------------",
    "-----=-----=-----=-----=-----=-----=-----=-----=-----=-----=-----=-----=-----",
    "==-------------------------------------------------------------------------==",
    "  ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ----",
};

void wideRecord(Output& out, Random& random, unsigned at, Date d, ShapeCounts& counts) {
  for (unsigned i = 0, details = random.between(2, 4); i < details; ++i) {
    std::string line(WideDetails[random.below(WideDetails.size())]);
    const std::size_t length = random.between(50, 90);
    line.push_back(' ');
    while (line.size() < length) line.append(LastNames[random.below(LastNames.size())]).push_back(' ');
    // The loop leaves at least length characters, so this cuts and never pads, perhaps in the
    // middle of a name.
    line.resize(length);
    out.text(line);
    out.lineEnd();
  }
  // "led at " from column 30 to 60: "called" begins three characters earlier.
  const std::size_t marker = random.between(30, 60);
  std::string lead(WidePrefixes[random.below(WidePrefixes.size())]);
  lead.append(FirstNames[random.below(FirstNames.size())]).append(" of ").append(Towns[random.below(Towns.size())]);
  const std::size_t leadLength = marker - 1 - 3;
  // Cutting to one less than the lead's length leaves room for a blank, so "called" never runs
  // into the name or town before it.
  if (lead.size() >= leadLength) lead.resize(leadLength - 1);
  lead.append(leadLength - lead.size(), ' ');
  out.text(lead);
  out.text("called at ");
  clock(out, at);
  out.text(" on ");
  date(out, d);
  out.text(" -- node ");
  out.number(1 + random.below(4));
  out.lineEnd();
  countCall(counts, at);
  // Half the records get a later time that must not count: "called back at" lacks the marker, and
  // its dashes stand clear of column 3.
  if (random.chance(500)) {
    out.text("  Session : ");
    out.number(random.between(2, 90));
    out.text(" min -- ");
    out.number(random.below(9));
    out.text(" files -- called back at ");
    clock(out, std::min(at + 60 + random.below(600), 86399u));
    out.lineEnd();
  }
}

// Must not exceed 36 characters, or the time and date in header() leave columns 37 and 49.
constexpr std::string_view BoardHeader = "=== Moonraker Ridge BBS - opened";

}  // namespace

// The members draw in the order the class declares them: random_ must stand before firstCaller_
// and day_. The first caller is 1000 to 9999, the first day one of the 365 from 4 March 1991.
ShapedLogWriter::ShapedLogWriter(LogShape shape, std::uint64_t seed)
    : shape_(shape),
      random_(std::make_unique<Random>(seed)),
      firstCaller_(1000 + random_->below(9000)),
      caller_(firstCaller_),
      day_(std::chrono::sys_days{std::chrono::year{1991} / 3 / 4} + std::chrono::days{random_->below(365)}) {
  counts_.firstCaller = firstCaller_;
}

// Defined here because destroying the unique_ptr needs the whole Random, which the header merely
// declares.
ShapedLogWriter::~ShapedLogWriter() = default;

void ShapedLogWriter::header(std::string& out) {
  Output line(out, counts_.lines);
  // Time at column 37, date at column 49.
  const unsigned openedAt = random_->below(60);
  line.padded(BoardHeader, 36);
  clock(line, openedAt);
  line.text(" on ");
  date(line, dateOf(day_));
  line.lineEnd();
}

// Gives 80 to 160 records, or left if that is less. The date moves on even when left cuts the day
// short or is 0, and caller numbers run on across days without a gap.
std::uint64_t ShapedLogWriter::day(std::string& out, std::uint64_t left) {
  Random& random = *random_;
  Output lines(out, counts_.lines);
  // A busy board with four nodes: 80 to 160 calls a day, in order of time.
  const std::uint64_t today = std::min<std::uint64_t>(random.between(80, 160), left);
  std::vector<unsigned> times;
  for (std::uint64_t i = 0; i < today; ++i) times.push_back(drawHour(random) * 3600 + random.below(3600));
  // All times are drawn before the first record is written, so sorting them leaves the draws for
  // the record texts in their place; equal times may occur.
  std::sort(times.begin(), times.end());
  const Date d = dateOf(day_);
  for (const unsigned at : times) {
    callerLine(lines, caller_++);
    switch (shape_) {
      case LogShape::Board:
        boardRecord(lines, random, at, d, counts_);
        lines.text(BoardSeparator);
        break;
      case LogShape::Detail:
        detailRecord(lines, random, at, d, counts_);
        lines.text(DetailSeparator);
        break;
      case LogShape::Wide:
        wideRecord(lines, random, at, d, counts_);
        lines.text(WideSeparators[random.below(WideSeparators.size())]);
        break;
    }
    lines.lineEnd();
  }
  counts_.records += today;
  counts_.lastCaller = caller_ - 1;
  day_ += std::chrono::days{1};
  return today;
}

// The writer has its own generator, seeded by one draw here, so from the same state of random the
// noisy and the plain log hold the same records beneath the noise.
std::string shapedLog(std::mt19937& random, std::size_t records, LogShape shape, bool noisy) {
  static const std::vector<std::string> noise = {"\r", "\n", "\n\r", std::string(1, '\0'), "\r\r\n", "\x1a"};
  ShapedLogWriter writer(shape, random());
  std::string out;
  writer.header(out);
  for (std::size_t written = 0; written < records;) {
    const std::size_t dayStart = out.size();
    // A day gives at least one record while some are left, so the loop ends, with exactly the
    // number asked for.
    written += writer.day(out, records - written);
    if (!noisy) continue;
    // Now and then in the day's records: a lone CR or LF, an LF before a CR, a NUL, a CR CR LF,
    // rarely a 1Ah, and a line beyond the length the reader keeps with a marker across its end.
    for (std::size_t i = 0, count = (out.size() - dayStart) / 8000; i < count; ++i) {
      // About one piece for each 8000 bytes of the day. As a 1Ah ends the data, it stays one time
      // in a thousand and otherwise becomes a lone CR.
      std::size_t pick = random() % noise.size();
      if (noise[pick] == "\x1a" && random() % 1000 != 0) pick = 0;
      // Positions start at this day's first byte, so the header stays whole, but a piece may split
      // a marker or a CR LF.
      out.insert(dayStart + random() % (out.size() - dayStart), noise[pick]);
    }
    // From 12 below the kept length to 3 above it: at 12 below, marker and hour are both kept; at
    // 7 below, the marker just fits and the hour is lost; at 3 above, both are lost.
    if (random() % 4 == 0) out += std::string(TextReader::MaxKept - 12 + random() % 16, 'x') + "led at 12\r\n";
  }
  return out;
}

}  // namespace horalux::testing
