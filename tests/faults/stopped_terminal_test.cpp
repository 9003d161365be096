// Ending signals end the run within a second in every state, also while the terminal takes no
// output (after Ctrl-S, on a stalled connection), and the terminal gets its modes back; a
// signal sent while a handler runs changes nothing of that. On a pseudo-terminal of the test's
// own, so no terminal is needed to run it.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "fault_board.hpp"
#include "pty_run.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

enum class State { Writing, AtQuestion, Scanning };

struct StoppedCase {
  State state;
  int signal;
  const char* name;
};

// The process has slept for a while on end: it waits for something (a write, here).
bool sleepsSteadily(pid_t pid) {
  for (int sample = 0; sample < 5; ++sample) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'S') return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool keyboardMode(const termios& modes) { return (modes.c_lflag & ICANON) == 0; }
bool quietMode(const termios& modes) { return (modes.c_lflag & ECHO) == 0; }

class OnStoppedTerminal : public ::testing::Test {
 protected:
  // The program brought to the state with the terminal's output stopped.
  std::unique_ptr<PtyRun> startIn(State state, const std::vector<std::string>& faults = {}) {
    if (state != State::AtQuestion) {
      board.writeStandardSettings();
      CallerLog log;
      for (int caller = 1; caller <= 200; ++caller) log.record(caller, "09");
      board.write("SF/WORK/CALLERS.LOG", log.bytes());
    }
    auto environment = faults;
    if (state == State::Scanning) {
      environment.insert(environment.end(), {"HORALUX_FAULT_SLOW_FILE=CALLERS.LOG", "HORALUX_FAULT_SLOW_BYTES=400",
                                             "HORALUX_FAULT_SLOW_MS=50"});
    }
    auto run = std::make_unique<PtyRun>(board.root(), environment, state == State::Writing);
    switch (state) {
      case State::Writing:  // stopped from the start: the title waits to be written
        EXPECT_TRUE(run->waitForModes(quietMode, 20s));
        for (const auto end = steady_clock::now() + 20s; !sleepsSteadily(run->pid()) && steady_clock::now() < end;) {
        }
        break;
      case State::AtQuestion:
        EXPECT_TRUE(run->waitForModes(keyboardMode, 20s));
        run->stopOutput();
        break;
      case State::Scanning: {
        std::string shown;
        for (const auto end = steady_clock::now() + 20s;
             shown.find("Caller") == std::string::npos && steady_clock::now() < end;) {
          shown += run->read(100ms);
        }
        EXPECT_NE(shown.find("Caller"), std::string::npos);
        run->stopOutput();
        std::this_thread::sleep_for(200ms);  // the next progress frames find the terminal stopped
        break;
      }
    }
    return run;
  }

  Board board;
};

class StoppedTerminal : public OnStoppedTerminal, public ::testing::WithParamInterface<StoppedCase> {};
class NestedSignals : public OnStoppedTerminal {};

TEST_P(StoppedTerminal, EndingSignalEndsTheRunWithinASecondAndGivesTheModesBack) {
  const auto [state, signal, name] = GetParam();
  auto run = startIn(state);
  const auto sent = steady_clock::now();
  ASSERT_EQ(::kill(run->pid(), signal), 0);
  const auto status = run->waitForEnd(5s);
  ASSERT_TRUE(status.has_value()) << "the run did not end";
  EXPECT_LT(steady_clock::now() - sent, 1s);
  ASSERT_TRUE(WIFSIGNALED(*status));
  EXPECT_EQ(WTERMSIG(*status), signal);  // the shell says 128 + n
  EXPECT_EQ(modesText(run->modes()), modesText(run->modesBefore()));
}

INSTANTIATE_TEST_SUITE_P(States, StoppedTerminal,
                         ::testing::Values(StoppedCase{State::Writing, SIGTERM, "WritingTerm"},
                                           StoppedCase{State::Writing, SIGINT, "WritingInt"},
                                           StoppedCase{State::Writing, SIGHUP, "WritingHup"},
                                           StoppedCase{State::AtQuestion, SIGTERM, "AtQuestionTerm"},
                                           StoppedCase{State::AtQuestion, SIGINT, "AtQuestionInt"},
                                           StoppedCase{State::AtQuestion, SIGHUP, "AtQuestionHup"},
                                           StoppedCase{State::Scanning, SIGTERM, "ScanningTerm"},
                                           StoppedCase{State::Scanning, SIGINT, "ScanningInt"},
                                           StoppedCase{State::Scanning, SIGHUP, "ScanningHup"}),
                         [](const ::testing::TestParamInfo<StoppedCase>& param) {
                           return std::string(param.param.name);
                         });

// SIGCONT and SIGTERM again and again while the handler of a first SIGTERM restores the terminal
// (each of its tcsetattr calls made slow by the fault library): no handler runs inside it, so
// none takes the terminal again after it was given back.
TEST_F(NestedSignals, DuringTheHandlerLeaveTheModesRestored) {
  auto run = startIn(State::AtQuestion, {"HORALUX_FAULT_TCSETATTR_MS=300"});
  ASSERT_EQ(::kill(run->pid(), SIGTERM), 0);
  // Until the run ends: a handler run inside this one would take the terminal again each time,
  // and keep the first from ever finishing.
  const auto sent = steady_clock::now();
  std::optional<int> status;
  for (int round = 0; !status && steady_clock::now() - sent < 10s; ++round) {
    ::kill(run->pid(), round % 4 == 3 ? SIGTERM : SIGCONT);
    status = run->waitForEnd(30ms);
  }
  EXPECT_LT(steady_clock::now() - sent, 3s);  // two slowed calls of 300 ms, and the reset
  ASSERT_TRUE(status.has_value()) << "the run did not end";
  ASSERT_TRUE(WIFSIGNALED(*status));
  EXPECT_EQ(WTERMSIG(*status), SIGTERM);
  EXPECT_EQ(modesText(run->modes()), modesText(run->modesBefore()));
}

}  // namespace
}  // namespace horalux::testing
