// SIGTERM and SIGINT from outside, in the middle of a long scan and while a question waits:
// the process ends promptly by that signal and leaves every file as it was. (At a terminal the
// modes coming back is shown by tests/terminal.)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono_literals;

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";

// A caller log without end: a named pipe fed with records for as long as the program reads, so
// a signal after any delay meets a scan in full swing, however fast the scan has become.
class EndlessLog {
 public:
  explicit EndlessLog(const std::filesystem::path& path) : path_(path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    ::signal(SIGPIPE, SIG_IGN);  // the program's end shows as EPIPE here
    feeder_ = std::thread([this] { feed(); });
  }
  ~EndlessLog() {
    stop_ = true;
    feeder_.join();
  }
  EndlessLog(const EndlessLog&) = delete;
  EndlessLog& operator=(const EndlessLog&) = delete;

  [[nodiscard]] long long bytesFed() const { return fed_; }

 private:
  void feed() {
    int fd = -1;
    while (!stop_ && (fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
      std::this_thread::sleep_for(2ms);
    }
    if (fd < 0) return;
    const std::string header = CallerLog().bytes();
    CallerLog log;
    for (int caller = 1; caller <= 200; ++caller) log.record(caller, caller % 3 ? "07" : "19");
    const std::string records = log.bytes().substr(header.size());
    bool ok = writeAll(fd, header);
    while (ok && !stop_) ok = writeAll(fd, records);
    ::close(fd);
  }

  bool writeAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      if (stop_) return false;
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EAGAIN) {
        std::this_thread::sleep_for(200us);
        continue;
      }
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
      fed_ += n;
    }
    return true;
  }

  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> fed_{0};
  std::thread feeder_;
};

struct SignalCase {
  const char* name;
  int signal;
  bool atQuestion;
};

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, EndsPromptlyByThatSignalAndKeepsTheFiles) {
  const SignalCase& c = GetParam();
  Board board;
  board.writeStandardSettings();
  board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
  board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
  std::optional<EndlessLog> log;
  if (c.atQuestion) {
    // The settings hold too few values, and the operator has answered only the first question.
    board.write("SF/WORK/HORALUX.CFG", "Old Board\r\n");
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "01").bytes());
  } else {
    log.emplace(board.path("SF/WORK/CALLERS.LOG"));
  }
  const auto settings = board.read("SF/WORK/HORALUX.CFG");

  const auto outcome = runWithFaults(board, {},
                                     {.input = c.atQuestion ? std::optional<std::string>("HOURS\n") : std::nullopt,
                                      .holdInputOpen = true,
                                      .signal = c.signal,
                                      .signalDelay = 300ms})
                           .run;
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.signal, c.signal) << "exit " << outcome.exitStatus << ", output " << outcome.output;
  EXPECT_GE(outcome.afterSignal, 0ms);
  EXPECT_LT(outcome.afterSignal, 1000ms);
  if (log) {
    EXPECT_GT(log->bytesFed(), 100000) << "the scan was not under way";
  }
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), FormerBbs);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingSignal,
                         ::testing::Values(SignalCase{"TermDuringScan", SIGTERM, false},
                                           SignalCase{"IntDuringScan", SIGINT, false},
                                           SignalCase{"TermAtQuestion", SIGTERM, true},
                                           SignalCase{"IntAtQuestion", SIGINT, true}),
                         CaseName());

}  // namespace
}  // namespace horalux::testing
