// Piped lines from standard input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "console/stream_keyboard.hpp"
#include "support/scripted_console.hpp"

namespace horalux::testing {
namespace {

class StreamKeyboardTest : public ::testing::Test {
 protected:
  // Standard input as a pipe that holds bytes and is then closed.
  void feed(const std::string& bytes) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    readEnd = fds[0];
  }
  void TearDown() override {
    if (readEnd >= 0) ::close(readEnd);
  }
  Result<KeyboardLine> full() { return keyboard().readLine(screen, presenter); }
  Result<std::string> line() {
    auto read = full();
    if (!read) return std::unexpected(read.error());
    return std::move(read->text);
  }
  StreamKeyboard& keyboard() {
    if (!stream) stream = std::make_unique<StreamKeyboard>(readEnd);
    return *stream;
  }

  int readEnd = -1;
  std::unique_ptr<StreamKeyboard> stream;
  ScreenModel screen;
  UnseenPresenter presenter;
};

TEST_F(StreamKeyboardTest, LinesEndAtLfWithACrBeforeItDropped) {
  feed("one\r\ntwo\n\nthree\rstill\nlast");
  EXPECT_EQ(line(), "one");
  EXPECT_EQ(line(), "two");
  EXPECT_EQ(line(), "");
  EXPECT_EQ(line(), "three\rstill");
  EXPECT_EQ(line(), "last");  // no LF at the end: still a line
  const auto end = line();
  ASSERT_FALSE(end.has_value());
  EXPECT_EQ(end.error().kind, FailureKind::InputPastEndOfFile);
  EXPECT_FALSE(line().has_value());
}

TEST_F(StreamKeyboardTest, ByteOrderMarkAtTheStartOfTheInputIsDropped) {
  // Only the input's first: one at the start of a later line is U+FEFF, which CP437 lacks.
  feed(
      "\xEF\xBB\xBFHOURS\n\xEF\xBB\xBF"
      "B\n");
  EXPECT_EQ(line(), "HOURS");
  const auto later = full();
  ASSERT_TRUE(later);
  EXPECT_EQ(later->text, "B");
  EXPECT_EQ(later->given,
            "\xEF\xBB\xBF"
            "B");
  EXPECT_EQ(later->untaken, "\"\xEF\xBB\xBF\" (U+FEFF) is a character that code page 437 lacks");
}

// Nothing past the LF of a line given is read: what follows stays in standard input, whatever the
// questions make of the line.
TEST_F(StreamKeyboardTest, NothingPastTheLineIsRead) {
  feed("Joe, Ann\nC:\\SF\\WORK\nrest\n");
  EXPECT_EQ(line(), "Joe, Ann");
  char rest[64];
  const ssize_t got = ::read(readEnd, rest, sizeof rest);
  EXPECT_EQ(std::string(rest, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "C:\\SF\\WORK\nrest\n");
}

TEST_F(StreamKeyboardTest, EmptyInputHasEnded) {
  feed("");
  EXPECT_EQ(line(), fail(FailureKind::InputPastEndOfFile));
}

TEST_F(StreamKeyboardTest, ClosedInputHasEnded) {
  StreamKeyboard closed(-1);
  EXPECT_EQ(closed.readLine(screen, presenter), fail(FailureKind::InputPastEndOfFile));
}

// A line is kept as given, numbered, and shown as far as a terminal would have taken it: 255
// characters (bytes that are no UTF-8 count one each). Why it would not have taken more is told.
TEST_F(StreamKeyboardTest, LongLinesAreShownTo255CharactersAndNotTaken) {
  feed(std::string(255, 'a') + "\r\n" + std::string(300, 'a') + "\r\n" + std::string(2000, '\xE2') + "\nnext\n");
  const auto fits = full();
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->text, std::string(255, 'a'));
  EXPECT_EQ(fits->untaken, "");
  EXPECT_TRUE(fits->piped);
  EXPECT_EQ(fits->number, 1U);

  const auto longer = full();
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->text, std::string(255, 'a'));
  EXPECT_EQ(longer->given, std::string(300, 'a'));
  EXPECT_EQ(longer->untaken, "it has 300 characters, and 255 at most are taken");
  EXPECT_EQ(longer->number, 2U);

  const auto bytes = full();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->text, std::string(255, '\xE2'));
  EXPECT_EQ(bytes->untaken, "it has 2000 characters, and 255 at most are taken");
  EXPECT_EQ(line(), "next");
}

// 32 KiB without a line end is no answer: the input counts as ended, for good. One byte less,
// then the LF, is still a line.
TEST_F(StreamKeyboardTest, LineOf32KiBWithoutLineEndEndsTheInput) {
  feed(std::string(32767, 'a') + "\n" + std::string(32768, 'b'));
  EXPECT_EQ(full()->given, std::string(32767, 'a'));
  EXPECT_EQ(line(), fail(FailureKind::InputPastEndOfFile, FailureCause::EndlessLine));
  EXPECT_EQ(line(), fail(FailureKind::InputPastEndOfFile));
}

// What a terminal would have taken is shown in CP437: a character CP437 lacks is left out, and is
// why the line would not have been taken as it stands.
TEST_F(StreamKeyboardTest, LineIsShownAsTypedInCp437) {
  feed("Na\xC3\xAFve \xE2\x82\xAC!\n\xF0\x9F\x98\x80\n");
  screen.showText("Q? ");
  const auto read = full();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text, "Na\x8Bve !");
  EXPECT_EQ(read->untaken, "\"\xE2\x82\xAC\" (U+20AC) is a character that code page 437 lacks");
  EXPECT_EQ(trimmedRow(screen, 1), "Q? Na\x8Bve !");
  EXPECT_EQ(screen.cursorRow(), 1);  // the caller makes the new line
  EXPECT_EQ(full()->untaken, "\"\xF0\x9F\x98\x80\" (U+1F600) is a character that code page 437 lacks");
}

}  // namespace
}  // namespace horalux::testing
