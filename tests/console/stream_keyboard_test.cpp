// Piped lines from standard input.
#include <gtest/gtest.h>
#include <unistd.h>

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
  Result<std::string> line() { return keyboard().readLine(screen, presenter); }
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
  EXPECT_EQ(line(), "?B");
}

TEST_F(StreamKeyboardTest, EmptyInputHasEnded) {
  feed("");
  EXPECT_EQ(line(), fail(FailureKind::InputPastEndOfFile));
}

TEST_F(StreamKeyboardTest, ClosedInputHasEnded) {
  StreamKeyboard closed(-1);
  EXPECT_EQ(closed.readLine(screen, presenter), fail(FailureKind::InputPastEndOfFile));
}

TEST_F(StreamKeyboardTest, LongLinesAreCutTo255Characters) {
  feed(std::string(300, 'a') + "\r\n" + std::string(2000, '\xE2') + "\nnext\n");
  EXPECT_EQ(line(), std::string(255, 'a'));
  EXPECT_EQ(line(), std::string(255, '\xE2'));
  EXPECT_EQ(line(), "next");
}

// 32 KiB without a line end is no answer: the input counts as ended, for good. One byte less,
// then the LF, is still a line.
TEST_F(StreamKeyboardTest, LineOf32KiBWithoutLineEndEndsTheInput) {
  feed(std::string(32767, 'a') + "\n" + std::string(32768, 'b'));
  EXPECT_EQ(line(), std::string(255, 'a'));
  EXPECT_EQ(line(), fail(FailureKind::InputPastEndOfFile, FailureCause::EndlessLine));
  EXPECT_EQ(line(), fail(FailureKind::InputPastEndOfFile));
}

TEST_F(StreamKeyboardTest, LineIsShownAsTypedInCp437) {
  feed("Na\xC3\xAFve \xE2\x82\xAC\n");
  screen.showText("Q? ");
  EXPECT_EQ(line(), "Na\x8Bve ?");
  EXPECT_EQ(trimmedRow(screen, 1), "Q? Na\x8Bve ?");
  EXPECT_EQ(screen.cursorRow(), 1);  // the caller makes the new line
}

}  // namespace
}  // namespace horalux::testing
