#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/text_reader.hpp"
#include "support/memory_source.hpp"

namespace horalux {
namespace {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

// Chunk sizes that put block boundaries between every pair of bytes somewhere.
constexpr std::size_t Chunks[] = {0, 1, 2, 3, 7};

TextReader readerOver(std::string bytes, std::size_t chunk = 0) {
  return TextReader(std::make_unique<MemoryByteSource>(std::move(bytes), chunk));
}

// Everything one kind of read gives until it fails; the failure must be the end of the data.
template <class Read>
Texts readAll(TextReader& reader, Read read) {
  Texts texts;
  for (;;) {
    auto text = read(reader);
    if (!text) {
      EXPECT_EQ(text.error().kind, FailureKind::InputPastEndOfFile);
      EXPECT_TRUE(reader.dataEnded());
      return texts;
    }
    texts.emplace_back(*text);
    if (texts.size() > 100) return texts;
  }
}

Texts allLines(std::string bytes, std::size_t chunk) {
  auto reader = readerOver(std::move(bytes), chunk);
  return readAll(reader, [](TextReader& r) { return r.readLine(); });
}

Texts allFields(std::string bytes, std::size_t chunk) {
  auto reader = readerOver(std::move(bytes), chunk);
  return readAll(reader, [](TextReader& r) { return r.readField(); });
}

struct ByteCase {
  std::string bytes;
  Texts expected;
};

void PrintTo(const ByteCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.bytes); }

class LineRules : public ::testing::TestWithParam<ByteCase> {};

TEST_P(LineRules, GiveTheseLines) {
  for (std::size_t chunk : Chunks) {
    EXPECT_EQ(allLines(GetParam().bytes, chunk), GetParam().expected) << "chunk " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(Bytes, LineRules,
                         ::testing::Values(ByteCase{"a\rb\r\n", {"a", "b"}}, ByteCase{"a\nb\r\n", {"a\nb"}},
                                           ByteCase{"abc\x1a"
                                                    "def\r\n",
                                                    {"abc"}},
                                           ByteCase{"last", {"last"}}, ByteCase{"", {}}, ByteCase{"\r\n\r\n", {"", ""}},
                                           ByteCase{"\r\r", {"", ""}}, ByteCase{"a\r\r\n", {"a", ""}},
                                           ByteCase{"\n\n", {"\n\n"}},
                                           // A CR right after an LF stays in the line; the CR after that one ends it.
                                           ByteCase{"a\n\rb\rc", {"a\n\rb", "c"}}, ByteCase{"a\n\r\rb", {"a\n\r", "b"}},
                                           // NULs are dropped and do not separate an LF from the CR after it.
                                           ByteCase{"a\n\0\rb\r"s, {"a\n\rb"}}, ByteCase{"a\0b\0\r\0\nc"s, {"ab", "c"}},
                                           ByteCase{"\0\0"s, {}}, ByteCase{"\0\r"s, {""}}, ByteCase{"a\r\x1a\r", {"a"}},
                                           ByteCase{"\x1a", {}},
                                           // Nothing else has a meaning in a line.
                                           ByteCase{"  a, \"b\" \t\r\n", {"  a, \"b\" \t"}}));

class FieldRules : public ::testing::TestWithParam<ByteCase> {};

TEST_P(FieldRules, GiveTheseFields) {
  for (std::size_t chunk : Chunks) {
    EXPECT_EQ(allFields(GetParam().bytes, chunk), GetParam().expected) << "chunk " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, FieldRules,
    ::testing::Values(ByteCase{"  ab c ,  d  \r\nnext\r\n", {"ab c", "d", "next"}}, ByteCase{"\"x\" y\r\n", {"x", "y"}},
                      ByteCase{"\r\n", {""}}, ByteCase{"   ", {}}, ByteCase{"a,  ", {"a"}}, ByteCase{",,", {"", ""}},
                      ByteCase{"\"a,b\r\nc\",d\r\n", {"a,b\r\nc", "d"}},
                      // A bare LF and a CR right after LFs neither end nor enter an unquoted field.
                      ByteCase{"a\nb\r\n", {"ab"}}, ByteCase{"a\n\n\rb\r\n", {"ab"}}, ByteCase{"a\n\r\rb", {"a", "b"}},
                      // Trimming: leading blanks and TABs, trailing blanks only.
                      ByteCase{"\t\tab\t \r", {"ab\t"}},
                      // An unquoted field that begins, after TABs, with a quote keeps what the quotes enclose.
                      ByteCase{"\t\"qr\"s\r", {"qr"}}, ByteCase{"\t\"q,r\"\r", {"q", "r\""}},
                      ByteCase{"\t\"open  \r", {"open"}},
                      // Behind a closing quote: blanks, then a comma, a line end, the end, or the next field.
                      ByteCase{"\"ab\"   ,c\r", {"ab", "c"}}, ByteCase{"\"ab\"\r\nc", {"ab", "c"}},
                      ByteCase{"\"ab\"x\r", {"ab", "x"}}, ByteCase{"\"unterminated", {"unterminated"}},
                      ByteCase{"\" a \"", {" a "}}, ByteCase{"a\0b,\0c\r"s, {"ab", "c"}}, ByteCase{" \0 "s, {}},
                      ByteCase{"a\x1a,b", {"a"}}));

TEST(ReaderMixed, FieldThenRestOfTheLine) {
  for (std::size_t chunk : Chunks) {
    auto reader = readerOver("hdr, rest, of line\r\nnext\r\n", chunk);
    EXPECT_EQ(reader.readField().value(), "hdr");
    EXPECT_EQ(reader.readLine().value(), " rest, of line");
    EXPECT_EQ(reader.readLine().value(), "next");
    EXPECT_FALSE(reader.dataEnded());
    EXPECT_EQ(reader.readLine().error().kind, FailureKind::InputPastEndOfFile);
    EXPECT_TRUE(reader.dataEnded());
    // Once ended, always ended.
    EXPECT_EQ(reader.readField().error().kind, FailureKind::InputPastEndOfFile);
  }
}

TEST(ReaderMixed, EndMetWhileLookingForTheLineFeed) {
  auto reader = readerOver("a\r");
  EXPECT_EQ(reader.readLine().value(), "a");
  EXPECT_TRUE(reader.dataEnded());
}

// What the warnings about a suspect log are made of: where a 1Ah byte ended the data, and whether
// a field dropped an LF. Across every block boundary, by line and by field.
TEST(ReaderNotes, EndMarkOffsetAndDroppedLineFeed) {
  for (std::size_t chunk : Chunks) {
    SCOPED_TRACE(chunk);
    auto lines = readerOver("ab\r\n\0cd\r\x1a\r\nrest"s, chunk);
    EXPECT_EQ(readAll(lines, [](TextReader& r) { return r.readLine(); }), (Texts{"ab", "cd"}));
    EXPECT_EQ(lines.endMarkOffset(), 8U);

    auto fields = readerOver("a\nb\r\nc\x1a", chunk);
    EXPECT_EQ(fields.readField().value(), "ab");
    EXPECT_TRUE(fields.fieldDroppedLineFeed());
    EXPECT_EQ(fields.readField().value(), "c");
    EXPECT_FALSE(fields.fieldDroppedLineFeed());
    EXPECT_EQ(fields.readField().error().kind, FailureKind::InputPastEndOfFile);
    // A mark as the last byte is noted too: whether the file goes on is for the warning to judge.
    EXPECT_EQ(fields.endMarkOffset(), 6U);
    auto unmarked = readerOver("a\r\n", chunk);
    EXPECT_EQ(readAll(unmarked, [](TextReader& r) { return r.readLine(); }), Texts{"a"});
    EXPECT_EQ(unmarked.endMarkOffset(), std::nullopt);
  }
}

TEST(ReaderLimits, OverlongTextsKeepTheirFirstBytesAndStayOne) {
  const std::string big(40000, 'x');
  const std::string kept(TextReader::MaxKept, 'x');
  for (std::size_t chunk : {std::size_t{0}, std::size_t{1000}, std::size_t{4093}}) {
    EXPECT_EQ(allLines(big + "\r" + "next\r", chunk), (Texts{kept, "next"}));
    // NULs are never kept, so they do not use up the limit.
    EXPECT_EQ(allLines(std::string(20000, 'x') + std::string(100, '\0') + std::string(20000, 'y'), chunk),
              Texts{std::string(20000, 'x') + std::string(12767, 'y')});
    EXPECT_EQ(allFields("  " + big + ",b", chunk), (Texts{kept, "b"}));
    EXPECT_EQ(allFields("\"" + big + "\",r", chunk), (Texts{kept, "r"}));
    // Counted before trimming: the TABs in front take their share.
    EXPECT_EQ(allFields(std::string(10, '\t') + big + ",z", chunk),
              (Texts{std::string(TextReader::MaxKept - 10, 'x'), "z"}));
  }
  // Exactly at the limit nothing is lost; a line of the limit plus one loses its last byte.
  EXPECT_EQ(allLines(kept + "\r\n", 0), Texts{kept});
  EXPECT_EQ(allLines(kept + "y\r\n", 0), Texts{kept});
}

TEST(ReaderFailures, ReadErrorsComeBackAsTheSourceReportsThem) {
  for (auto kind : {FailureKind::PermissionDenied, FailureKind::PathFileAccessError}) {
    auto source = std::make_unique<MemoryByteSource>("abc\rdef\rghi\r");
    source->failAt(5, RunFailure{kind});
    TextReader reader(std::move(source));
    EXPECT_EQ(reader.readLine().value(), "abc");
    EXPECT_EQ(reader.readLine().error().kind, kind);
    EXPECT_EQ(reader.readField().error().kind, kind);
  }
}

}  // namespace
}  // namespace horalux
