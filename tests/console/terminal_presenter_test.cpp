// Frames on a terminal are coalesced: a burst of changes draws little, present() draws the rest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "console/terminal_presenter.hpp"
#include "support/occurrences.hpp"

namespace horalux {
namespace {

using testing::occurrences;
using namespace std::chrono_literals;

// The presenter's clock is the test's: time passes only when a test says so.
class TerminalPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    // A pipe in place of the terminal.
    presenter = std::make_unique<TerminalPresenter>(UniqueFd(fds[1]), [this] { return now; });
  }
  void TearDown() override { ::close(fds[0]); }
  std::string drain() {
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
  }
  void show(const std::string& text) {
    screen.moveCursor(11, 1);
    screen.showLine("Caller : " + text);
    presenter->updated(screen);
  }

  static constexpr std::chrono::nanoseconds FrameInterval = 33'333'333ns;  // 1/30 s
  int fds[2] = {-1, -1};
  std::chrono::nanoseconds now = 1000s;
  std::unique_ptr<TerminalPresenter> presenter;
  ScreenModel screen;
};

// Each frame begins by turning off the terminal's line wrap.
std::size_t frames(const std::string& bytes) { return occurrences(bytes, "\x1b[?7l"); }

TEST_F(TerminalPresenterTest, AnUpdateGoesOutOnceTheLastFrameIsAFrameIntervalOld) {
  show("1");  // the first paints at once
  ASSERT_EQ(frames(drain()), 1u);
  now += FrameInterval - 1ns;
  show("2");
  EXPECT_EQ(drain(), "");
  now += 1ns;
  show("3");
  const std::string frame = drain();
  EXPECT_EQ(frames(frame), 1u);
  EXPECT_NE(frame.find('3'), std::string::npos);
}

TEST_F(TerminalPresenterTest, BurstOfChangesIsCoalesced) {
  // 2000 changes within one instant draw one frame; present() brings the terminal to the last.
  for (int caller = 1; caller <= 2000; ++caller) show(std::to_string(caller));
  EXPECT_EQ(frames(drain()), 1u);
  presenter->present(screen);
  const std::string last = drain();
  EXPECT_EQ(frames(last), 1u);
  EXPECT_NE(last.find("2000"), std::string::npos);
  presenter->present(screen);
  EXPECT_EQ(drain(), "");  // up to date already

  // One change a millisecond for 2 seconds: a frame every 34 changes, 30 a second.
  for (int caller = 1; caller <= 2000; ++caller) {
    now += 1ms;
    show(std::to_string(caller));
  }
  EXPECT_EQ(frames(drain()), 2000u / 34);
}

// An update held back by the frame interval goes out before a wait that follows a long one, not
// before one that follows a short one; the first update after the interval sends it too.
TEST_F(TerminalPresenterTest, HeldUpdateGoesOutBeforeAWaitAfterALongOne) {
  show("W");
  presenter->mayWait(screen);  // the first wait: nothing held
  ASSERT_NE(drain().find('W'), std::string::npos);
  now += 1ms;
  show("X");  // within the interval: held
  EXPECT_EQ(drain(), "");
  now += 50ms;                 // a long wait ...
  presenter->mayWait(screen);  // ... so the next may be long too
  EXPECT_NE(drain().find('X'), std::string::npos);

  now += 1ms;
  show("Y");
  now += 1ms;
  presenter->mayWait(screen);  // right after the last: the held update waits on
  EXPECT_EQ(drain(), "");
  now += 50ms;
  show("Z");  // the first update after the interval
  const std::string frame = drain();
  EXPECT_EQ(frame.find('Y'), std::string::npos);
  EXPECT_NE(frame.find('Z'), std::string::npos);
}

// However a frame is split, each piece is a whole escape sequence or glyph.
TEST(FramePieceEnd, NeverCutsASequenceOrAGlyph) {
  const std::string frame = "\x1b[?7l\x1b[11;10H\x1b[0;37;40m12\xe2\x96\x88\x1b[0m";
  const std::vector<std::size_t> starts = {0, 5, 13, 23, 24, 25, 28};
  for (std::size_t at = 0; at <= frame.size(); ++at) {
    const auto next = std::find_if(starts.begin(), starts.end(), [&](std::size_t s) { return s >= at; });
    EXPECT_EQ(framePieceEnd(frame, at), next == starts.end() ? frame.size() : *next) << "at " << at;
  }
}

}  // namespace
}  // namespace horalux
