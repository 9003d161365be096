// The reader against the byte-at-a-time model of its rules (support/reader_model.hpp), over
// generated inputs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "files/text_reader.hpp"
#include "support/log_shapes.hpp"
#include "support/memory_source.hpp"
#include "support/reader_lines.hpp"
#include "support/reader_model.hpp"

namespace horalux {
namespace {

using testing::ReaderModel;

constexpr std::size_t Limit = TextReader::MaxKept;

// Mostly ordinary text, with every byte the rules care about thrown in.
std::string generate(std::mt19937& random, std::size_t pieces, bool longRuns) {
  static const std::vector<std::string> specials = {
      "\r", "\n", "\r\n", "\n\r", ",", "\"", " ", "  ", "\t", std::string(1, '\0'), "\x1a", "\xb3\xc4", "\r\r"};
  std::string out;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (longRuns && random() % 3000 == 0) {
      out += std::string(Limit - 3 + random() % 40000, static_cast<char>('A' + random() % 26));
      continue;
    }
    const auto roll = random() % 100;
    if (roll < 45) {
      const std::size_t length = 1 + random() % 12;
      for (std::size_t k = 0; k < length; ++k) out += static_cast<char>('a' + random() % 26);
    } else if (roll < 97) {
      // The end-of-data byte stays rare, so that most inputs are read to their end.
      std::size_t pick = random() % specials.size();
      if (specials[pick] == "\x1a" && random() % 8 != 0) pick = 0;
      out += specials[pick];
    } else {
      out += std::string(random() % 600, '\0');
    }
  }
  return out;
}

enum class Mix { Lines, Fields, Both };

void compare(const std::string& bytes, std::size_t chunk, Mix mix, std::mt19937& random) {
  TextReader reader(std::make_unique<MemoryByteSource>(bytes, chunk));
  ReaderModel model(bytes);
  for (int step = 0; step < 100000; ++step) {
    const bool line = mix == Mix::Lines || (mix == Mix::Both && random() % 2 == 0);
    auto got = line ? reader.readLine() : reader.readField();
    auto want = line ? model.readLine() : model.readField();
    ASSERT_EQ(got.has_value(), want.has_value()) << "step " << step << (line ? " line" : " field");
    ASSERT_EQ(!reader.dataEnded(), model.dataRemain()) << "step " << step;
    if (!want) {
      ASSERT_EQ(got.error().kind, FailureKind::InputPastEndOfFile);
      return;
    }
    ASSERT_EQ(std::string(*got), *want) << "step " << step << (line ? " line" : " field");
  }
}

// forEachLine, after an optional first field as the scan reads its header, against the model's
// readLine calls to the end.
void compareAllLines(const std::string& bytes, std::size_t chunk, bool fieldFirst) {
  TextReader reader(std::make_unique<MemoryByteSource>(bytes, chunk));
  ReaderModel model(bytes);
  std::vector<std::string> want;
  if (fieldFirst) {
    auto got = reader.readField();
    auto wanted = model.readField();
    ASSERT_EQ(got.has_value(), wanted.has_value());
    if (wanted) {
      ASSERT_EQ(std::string(*got), *wanted);
    }
  }
  while (auto line = model.readLine()) want.push_back(*line);
  std::vector<std::string> got;
  auto all = testing::forEachLine(reader, [&](std::string_view line) { got.emplace_back(line); });
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i;
  EXPECT_TRUE(reader.dataEnded());
  EXPECT_FALSE(reader.readLine().has_value());
}

// forEachSpan against the model's lines, each stretch walked with its own line helpers: where a
// line begins is the same seen from any byte of it, and only its first byte begins a line.
void compareSpans(const std::string& bytes, std::size_t chunk) {
  TextReader reader(std::make_unique<MemoryByteSource>(bytes, chunk));
  ReaderModel model(bytes);
  std::vector<std::string> want;
  while (auto line = model.readLine()) want.push_back(*line);
  std::vector<std::string> got;
  auto all = reader.forEachSpan(
      [&](const LineSpan& span) {
        for (const char* start = span.begin(); start < span.end();) {
          const char* const cr = span.lineEnd(start, start);
          ASSERT_LT(cr, span.end());
          // Every byte of a short line; the ends of a long one.
          const bool shortLine = cr - start <= 256;
          for (const char* at = start; at <= cr;
               at = shortLine || at - start >= 64 || cr - at <= 64 ? at + 1 : cr - 64) {
            ASSERT_EQ(span.lineStart(at), start) << "line " << got.size() << " byte " << (at - start);
            if (*at != '\n') {
              ASSERT_EQ(span.startsLine(at), at == start) << "line " << got.size() << " byte " << (at - start);
            }
          }
          got.emplace_back(LineSpan::keptLine(start, cr));
          start = LineSpan::nextLine(cr);
        }
      },
      [&](std::string_view line) { got.emplace_back(line); });
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i;
}

// Every mix of reads, and every line after an optional first field, at each chunk size.
void compareEveryWay(const std::string& bytes, std::span<const std::size_t> chunks, std::mt19937& random) {
  for (std::size_t chunk : chunks) {
    for (Mix mix : {Mix::Lines, Mix::Fields, Mix::Both}) {
      SCOPED_TRACE(::testing::Message() << "chunk " << chunk << " mix " << static_cast<int>(mix));
      compare(bytes, chunk, mix, random);
      if (::testing::Test::HasFatalFailure()) return;
    }
    for (bool fieldFirst : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "chunk " << chunk << " every line, field first " << fieldFirst);
      compareAllLines(bytes, chunk, fieldFirst);
      if (::testing::Test::HasFatalFailure()) return;
    }
    SCOPED_TRACE(::testing::Message() << "chunk " << chunk << " stretches of lines");
    compareSpans(bytes, chunk);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(ReaderDifferential, SmallInputsAcrossChunkBoundaries) {
  constexpr std::size_t chunks[] = {0, 1, 2, 3, 5, 17, 511, 512, 513};
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 random(seed);
    const std::string bytes = generate(random, 5 + random() % 80, false);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    compareEveryWay(bytes, chunks, random);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(ReaderDifferential, LongTextsAcrossBlocks) {
  // Inputs of several of the reader's blocks, with texts beyond the length limit.
  constexpr std::size_t chunks[] = {0, 1000, 4093, TextReader::BlockSize - 1};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(1000 + seed);
    const std::string bytes = generate(random, 20000 + random() % 20000, true);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    compareEveryWay(bytes, chunks, random);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Caller logs of every shape, several blocks long, with noise.
TEST(ReaderDifferential, CallerLogsWithNoiseAcrossBlocks) {
  constexpr std::size_t chunks[] = {0, 4093, TextReader::BlockSize - 1, TextReader::BlockSize + 1};
  constexpr testing::LogShape Shapes[] = {testing::LogShape::Board, testing::LogShape::Detail, testing::LogShape::Wide};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(2000 + seed);
    const auto shape = Shapes[seed % 3];
    // Records of about 240 bytes: two to four blocks' worth.
    const std::size_t records = (2 + random() % 2) * TextReader::BlockSize / 240;
    const std::string bytes = testing::shapedLog(random, records, shape, true);
    for (std::size_t chunk : chunks) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " chunk " << chunk);
      compare(bytes, chunk, Mix::Lines, random);
      compareAllLines(bytes, chunk, true);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Runs of LF CR pairs of every length up to past the 16 bytes the chain search passes a step, and
// long ones, in both readings (inside one line after a line's CR LF; empty lines after a CR
// alone): where a line begins, seen from each byte, walks back over the run.
TEST(ReaderDifferential, RunsOfLfCrPairs) {
  std::string bytes = "head\r\n";
  for (const std::size_t length : {1, 2, 7, 8, 9, 15, 16, 17, 24, 40, 333, 1000}) {
    for (const char* before : {"text\r\n", "text\r", "te\nxt\r", "\r"}) {
      bytes += before;
      for (std::size_t i = 0; i < length; ++i) bytes += "\n\r";
      bytes += length % 2 != 0 ? "end\r\n" : "\r";
    }
  }
  for (const std::size_t chunk : {std::size_t{0}, std::size_t{4093}}) {
    SCOPED_TRACE(::testing::Message() << "chunk " << chunk);
    compareSpans(bytes, chunk);
    compareAllLines(bytes, chunk, true);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace horalux
