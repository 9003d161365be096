// The scan against the plain reading of its rules (support/record_model.hpp) over generated logs
// full of near misses.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "scan/scan_caller_log.hpp"
#include "support/fixed_clock.hpp"
#include "support/log_shapes.hpp"
#include "support/memory_source.hpp"
#include "support/random_log.hpp"
#include "support/record_model.hpp"

namespace horalux {
namespace {

using testing::FixedClock;

// Bit patterns, so that 0 and -0 are told apart.
std::vector<std::uint32_t> bitsOf(const std::vector<Real>& numbers) {
  std::vector<std::uint32_t> bits;
  for (const Real number : numbers) bits.push_back(std::bit_cast<std::uint32_t>(number));
  return bits;
}

class RecordingHook final {
 public:
  void callerNumber(Real lastCaller) { heard.push_back(lastCaller); }
  void scanEnded() {}
  std::vector<Real> heard;
};

// The scan's tally and what its hook heard, against the model over the same bytes; the calls the
// model counted.
long expectAsModelled(const std::string& bytes, std::size_t chunk) {
  const FixedClock clock;
  TextReader reader(std::make_unique<MemoryByteSource>(bytes, chunk));
  RecordingHook hook;
  const auto scanned = scanCallerLog(reader, clock, hook);
  const testing::ModelScan modelled = testing::modelScan(bytes);
  const testing::RecordModel& expected = modelled.records;
  EXPECT_TRUE(scanned.has_value() && modelled.headerRead);
  if (!scanned) return 0;
  long calls = 0;
  for (int slot = 0; slot < HourSlotCount; ++slot) {
    EXPECT_EQ(scanned->callsByHour[slot], static_cast<Real>(expected.calls[slot])) << "hour " << slot;
    calls += expected.calls[slot];
  }
  EXPECT_EQ(scanned->firstCaller, expected.firstCaller);
  EXPECT_EQ(scanned->lastCaller, expected.lastCaller);
  EXPECT_EQ(scanned->droppedCallerNumbers, expected.droppedCallerNumbers);
  EXPECT_EQ(scanned->droppedHours, expected.droppedHours);
  EXPECT_EQ(bitsOf(hook.heard), bitsOf(expected.heard));
  return calls;
}

// Logs of every shape over several blocks, clean and noisy, read whole, in small reads and in
// reads that put the block boundaries anywhere.
TEST(ScanDifferential, BothShapesOfLogAcrossBlocks) {
  constexpr std::size_t chunks[] = {0, 97, 4093, TextReader::BlockSize - 1, TextReader::BlockSize + 1};
  // Records of about 240 bytes: three blocks' worth.
  constexpr std::size_t Records = 3 * TextReader::BlockSize / 256;
  for (const auto shape : {testing::LogShape::Board, testing::LogShape::Detail, testing::LogShape::Wide}) {
    for (const bool noisy : {false, true}) {
      std::mt19937 random(noisy ? 31 : 30);
      const std::string bytes = testing::shapedLog(random, Records, shape, noisy);
      ASSERT_GT(bytes.size(), 2 * TextReader::BlockSize);
      for (const std::size_t chunk : chunks) {
        SCOPED_TRACE(::testing::Message()
                     << "shape " << static_cast<int>(shape) << " noisy " << noisy << " chunk " << chunk);
        // Most records count their call: a 1Ah does not end the log early.
        EXPECT_GT(expectAsModelled(bytes, chunk), static_cast<long>(Records * 5 / 6));
        if (HasFailure()) return;
      }
    }
  }
}

// Where a search over whole lines could slip: markers right after the line end that begins a
// stretch of lines or right before the one that ends it (the reads put block boundaries at every
// byte), at the columns where the rules begin to count, across line ends, in a line already done
// with, in a caller line, after CRs that end no line, and in lines of the length a line keeps.
TEST(ScanDifferential, MarkersWhereTheSearchCouldSlip) {
  const std::string marker = "led at ";
  const std::vector<std::string> pieces = {
      "CALLER  12\r\n",
      "CALLER  0\r\n",
      "CALLER\r\n",
      "CALLER  7 " + std::string(8, '.') + marker + "09\r\n",
      "CA\r\n",
      "xCALLER  3\r\n",
      "\nCALLER  4\r\n",
      "\rCALLER  6\r\n",
      std::string(1, '\0') + "CALLER  5\r\n",
      std::string(13, '.') + marker + "14\r\n",
      std::string(14, '.') + marker + "15\r\n",
      std::string(14, '.') + "led a\r\nt 16\r\n",
      std::string(20, '.') + "led at\r\n",
      std::string(20, '.') + marker + "\r\n",
      std::string(12, '.') + marker + std::string(4, '.') + marker + "17\r\n",
      std::string(30, '.') + marker + "1\r\n",
      "  ---\r\n",
      " ---\r\n",
      "-----\r\n",
      "---\r\n",
      "  --\r\n-\r\n",
      "  --- " + std::string(14, '.') + marker + "18\r\n",
      "\r\n",
      "\r",
      "\n",
      "\n\r",
      "\r\n\r",
      "\n\r\n\r",
      "x\n\r\n\r\n",
      "\n---\r\n",
      "\n\rCALLER  8\r\n",
      // Caller numbers read in place, and those that need the rules.
      "CALLER  123456789\r\n",
      "CALLER  1234567890\r\n",
      "CALLER  98765432109876\r\n",
      "CALLER  16777217\r\n",
      "CALLER \r\n",
      "CALLER\r\n7\r\n",
      "CALLER \r\n8\r\n",
      "CALLER12\r\n",
      "CALLER  42\n\r\n",
      "CALLER  43 \r\n",
      "CALLER  44\r",
      // An LF of the line among the 14 bytes before the marker.
      std::string(5, '.') + "\n" + std::string(8, '.') + marker + "19\r\n",
      std::string(14, '.') + "\n" + marker + "20\r\n",
  };
  std::mt19937 random(20261223);
  for (int round = 0; round < 150; ++round) {
    std::string bytes = "Header of a log of near misses\r\n";
    for (int i = 0, count = 4 + static_cast<int>(random() % 40); i < count; ++i)
      bytes += pieces[random() % pieces.size()];
    for (std::size_t chunk = 0; chunk <= 48; ++chunk) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " chunk " << chunk);
      expectAsModelled(bytes, chunk);
      if (HasFailure()) return;
    }
  }
  // Lines of about the kept length, the marker or the hour across what they keep.
  std::string bytes = "Header\r\nCALLER  1\r\n";
  for (std::size_t length = TextReader::MaxKept - 10; length <= TextReader::MaxKept + 2; ++length) {
    bytes += std::string(length - 9, '.') + marker + "12\r\n  ---\r\n";
    bytes += "CALLER  " + std::string(length - 8, '7') + "\r\n";
  }
  for (const std::size_t chunk : {std::size_t{0}, std::size_t{4093}}) {
    SCOPED_TRACE(::testing::Message() << "long lines, chunk " << chunk);
    EXPECT_GT(expectAsModelled(bytes, chunk), 0);
  }
}

TEST(ScanDifferential, AgreesWithThePlainRulesOnGeneratedLogs) {
  std::mt19937 random(testing::RandomLogSeed);
  std::mt19937 chunks(7);  // apart, so that the logs are those of the checksum list
  long callsSeen = 0;      // the generator must reach the counting paths, not only near misses
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Small reads put lines across the reader's buffer; whole ones keep most lines in it.
    const std::size_t chunk = round % 2 == 0 ? 0 : 1 + chunks() % 97;
    callsSeen += expectAsModelled(testing::randomLog(random, round), chunk);
    if (HasFailure()) break;
  }
  EXPECT_GT(callsSeen, 500);
}

}  // namespace
}  // namespace horalux
