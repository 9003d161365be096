// Frames on a terminal are coalesced: a burst of changes draws little, present() draws the rest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/terminal_presenter.hpp"
#include "support/occurrences.hpp"

namespace horalux {
namespace {

using testing::occurrences;

class TerminalPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    presenter = std::make_unique<TerminalPresenter>(fds[1]);  // a pipe stands for the terminal
  }
  void TearDown() override { ::close(fds[0]); }
  std::string drain() {
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
  }

  int fds[2] = {-1, -1};
  std::unique_ptr<TerminalPresenter> presenter;
  ScreenModel screen;
};

TEST_F(TerminalPresenterTest, BurstOfChangesIsCoalesced) {
  for (int caller = 1; caller <= 2000; ++caller) {
    screen.moveCursor(11, 1);
    screen.showLine("Caller : " + std::to_string(caller));
    presenter->changed(screen);
  }
  const std::string burst = drain();
  EXPECT_GE(occurrences(burst, "\x1b[?7l"), 1u);  // the first change paints at once
  EXPECT_LT(occurrences(burst, "\x1b[?7l"), 20u);

  // present() brings the terminal to the last state, unless the last change drew it already.
  presenter->present(screen);
  const std::string last = drain();
  EXPECT_LE(occurrences(last, "\x1b[?7l"), 1u);
  EXPECT_NE((burst + last).rfind("2000"), std::string::npos);

  presenter->present(screen);
  EXPECT_EQ(drain(), "");  // up to date already
}

}  // namespace
}  // namespace horalux
