// The scan against a plain reading of its rules (every column compared one by one, every value
// through the text and number operations), over generated logs full of near misses.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "scan/scan_caller_log.hpp"
#include "support/memory_source.hpp"
#include "text/number.hpp"
#include "text/text_ops.hpp"
#include "text/text_value.hpp"

namespace horalux {
namespace {

using scan_rules::ScanState;

struct Outcome {
  HourlyTally tally;
  std::vector<Real> progress;  // the number told for every line examined while seeking a call
};

// What the whole scan tells its hook: each number that differs (bit for bit) from the one before.
std::vector<Real> changesOf(const std::vector<Real>& told) {
  std::vector<Real> changes;
  for (const Real caller : told) {
    if (changes.empty() || std::bit_cast<std::uint32_t>(changes.back()) != std::bit_cast<std::uint32_t>(caller)) {
      changes.push_back(caller);
    }
  }
  return changes;
}

void referenceExamine(std::string_view line, ScanState& state, Outcome& out) {
  const int n = static_cast<int>(line.size());
  HourlyTally& tally = out.tally;
  if (state == ScanState::AwaitingSeparator) {
    if (*midText(line, 3, 3) == "---") state = ScanState::SeekingCall;
    return;
  }
  if (*leftText(line, 6) == "CALLER") {
    if (const auto text = midText(line, 9, n - 8)) {
      if (const auto value = textValue(*text)) {
        if (const auto stored = storeReal(*value)) {
          tally.lastCaller = *stored;
          if (tally.firstCaller == 0) tally.firstCaller = tally.lastCaller;
        }
      }
    }
  }
  out.progress.push_back(tally.lastCaller);
  for (int column = 15; column <= n; ++column) {
    if (*midText(line, column, 7) != "led at ") continue;
    // The hour's column is a 16-bit position: past 32767 it cannot be formed, and the record has
    // had its call all the same.
    const auto hourColumn = roundHalfEven(static_cast<Wide>(column) + 7);
    if (!hourColumn) {
      state = ScanState::AwaitingSeparator;
      return;
    }
    if (const auto hour = textValue(*midText(line, *hourColumn, 2))) {
      if (const auto slot = roundHalfEven(*hour); slot && *slot >= 0 && *slot < HourSlotCount) {
        tally.callsByHour[static_cast<std::size_t>(*slot)] += 1;
      }
    }
    state = ScanState::AwaitingSeparator;
    return;
  }
}

class RecordingHook final {
 public:
  void callerNumber(Real lastCaller) { told.push_back(lastCaller); }
  void scanEnded() {}
  std::vector<Real> told;
};

class FixedClock final : public Clock {
 public:
  ClockReading now() const override { return {1997, 1, 3, 9, 30, 0, 0}; }
};

// A line of the log: mostly pieces of the markers, so that matches and near misses fall at every
// column and at both ends of the line.
std::string generatedLine(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "led at ", "led at", "ed at ", "d ", "led  at ", "l", "e", "d", " ", "at", "-", "---", "x",
      "0", "7", "9:", "24", "-1", "1.5", "%", "&H", "E", "1E39", ",", "\t", "CALLER", "\xB0",
  };
  std::string line;
  switch (random() % 6) {
    case 0: {  // a caller line with a number text of some kind
      line = "CALLER";
      static const std::vector<std::string> numbers = {"", " ", "  ", "  12", "  4711", "  0", "  -3", "  1.5%",
                                                       "  12%", "  &H1F", "  1E39", "  1e", "  9999999", "  16777217",
                                                       "  4 2", "xx57"};
      line += numbers[random() % numbers.size()];
      break;
    }
    case 1:  // a separator, or something like one
      line = std::string(random() % 4, ' ') + std::string(1 + random() % 4, '-');
      break;
    default:
      break;
  }
  const std::size_t count = random() % 14;
  for (std::size_t i = 0; i < count; ++i) line += pieces[random() % pieces.size()];
  return line;
}

TEST(ScanDifferential, AgreesWithThePlainRulesOnGeneratedLogs) {
  std::mt19937 random(20261222);
  const FixedClock clock;
  Real callsSeen = 0;  // the generator must reach the counting paths, not only near misses
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> lines;
    const int count = 1 + static_cast<int>(random() % 120);
    for (int i = 0; i < count; ++i) lines.push_back(generatedLine(random));

    // Mostly CR LF line ends; in some logs also the bytes that make the reader cut lines its slow
    // way (a lone CR, an LF before a CR, NULs, a line beyond the length kept).
    const bool noisy = round % 3 == 0;
    std::string bytes = "Header of a generated log, round " + std::to_string(round) + "\r\n";
    for (const auto& line : lines) {
      bytes += line;
      const unsigned roll = noisy ? random() % 40 : 99;
      bytes += roll == 0 ? "\r" : roll == 1 ? "\n\r\n" : roll == 2 ? std::string("\0\r\n", 3) : "\r\n";
      // A marker across the end of what a long line keeps.
      if (noisy && random() % 200 == 0) bytes += std::string(TextReader::MaxKept - 12 + random() % 16, 'x') + "led at 12\r\n";
    }

    // The fast scan through the reader, which cuts the header at its comma: the rest of the
    // first line is examined as a line of its own. Small reads put lines across the reader's
    // buffer; whole ones keep most lines in it.
    const std::size_t chunk = round % 2 == 0 ? 0 : 1 + random() % 97;
    TextReader reader(std::make_unique<MemoryByteSource>(bytes, chunk));
    RecordingHook hook;
    const auto scanned = scanCallerLog(reader, clock, hook);
    ASSERT_TRUE(scanned);

    // The lines as readLine gives them one by one, after the header's field.
    std::vector<std::string> read;
    TextReader lineReader(std::make_unique<MemoryByteSource>(bytes));
    ASSERT_TRUE(lineReader.readField());
    while (auto line = lineReader.readLine()) read.emplace_back(*line);

    Outcome expected;
    ScanState state = ScanState::SeekingCall;
    for (const auto& line : read) referenceExamine(line, state, expected);

    EXPECT_EQ(scanned->callsByHour, expected.tally.callsByHour) << "round " << round;
    EXPECT_EQ(scanned->firstCaller, expected.tally.firstCaller) << "round " << round;
    EXPECT_EQ(scanned->lastCaller, expected.tally.lastCaller) << "round " << round;
    EXPECT_EQ(hook.told, changesOf(expected.progress)) << "round " << round;
    for (const Real calls : expected.tally.callsByHour) callsSeen += calls;
    if (HasFailure()) break;
  }
  EXPECT_GT(callsSeen, 500);
}

}  // namespace
}  // namespace horalux
