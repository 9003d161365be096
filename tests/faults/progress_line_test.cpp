// On a log read slowly, the progress line on row 11 follows the reads: every frame shows a number
// the log has reached, and the number a read reached shows within 100 ms of that read.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fault_board.hpp"
#include "pty_run.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Row 11 as a terminal shows it, from the program's frames: cursor moves (ESC [ row ; column H),
// other control sequences (colours, autowrap) passed over, a glyph's UTF-8 bytes one cell.
class Row11 {
 public:
  void feed(const std::string& bytes) {
    pending_ += bytes;
    std::size_t at = 0;
    while (at < pending_.size()) {
      const auto byte = static_cast<unsigned char>(pending_[at]);
      if (byte == 0x1B) {
        const auto end = pending_.find_first_of("ABCDEFGHJKSTfhlmnsu", at + 2);
        if (end == std::string::npos) break;  // the rest comes with the next bytes
        if (pending_[end] == 'H') {
          const std::string numbers = pending_.substr(at + 2, end - at - 2);
          row_ = std::stoi(numbers);
          column_ = std::stoi(numbers.substr(numbers.find(';') + 1));
        }
        at = end + 1;
        continue;
      }
      if ((byte & 0xC0) != 0x80) {
        if (row_ == 11 && column_ >= 1 && column_ <= 80)
          text_[static_cast<std::size_t>(column_ - 1)] = byte < 0x80 ? static_cast<char>(byte) : '?';
        ++column_;
      }
      ++at;
    }
    pending_.erase(0, at);
  }
  // The caller number shown, or -1 while the row shows none.
  [[nodiscard]] int caller() const {
    if (!text_.starts_with("Caller : ")) return -1;
    return std::stoi(text_.substr(9));
  }

 private:
  std::string pending_;
  std::string text_ = std::string(80, ' ');
  int row_ = 1;
  int column_ = 1;
};

struct Frame {
  steady_clock::time_point at;
  int caller;
};

struct Read {
  steady_clock::time_point at;
  long bytes;  // read from the log so far
};

TEST(ProgressLine, FollowsASlowLogReadByRead) {
  Board board;
  board.writeStandardSettings();
  CallerLog log;
  // Where each caller's line begins and where the line after it begins.
  std::vector<std::pair<std::size_t, std::size_t>> callerLines;
  for (int caller = 1; caller <= 40; ++caller) {
    const std::size_t start = log.bytes().size();
    log.record(caller, caller % 2 ? "09" : "21");
    callerLines.emplace_back(start, log.bytes().find('\n', start) + 1);
  }
  board.write("SF/WORK/CALLERS.LOG", log.bytes());
  const auto report = board.root().parent_path() / (board.root().filename().string() + ".reads");

  // A record is about 130 bytes: each read holds three records or so.
  PtyRun run(board.root(), {"HORALUX_FAULT_SLOW_FILE=CALLERS.LOG", "HORALUX_FAULT_SLOW_BYTES=400",
                            "HORALUX_FAULT_SLOW_MS=150", "HORALUX_FAULT_SLOW_REPORT=" + report.string()});
  Row11 row;
  std::vector<Frame> frames;
  std::optional<int> status;
  for (const auto end = steady_clock::now() + 60s; !status && steady_clock::now() < end;) {
    if (const std::string bytes = run.read(20ms); !bytes.empty()) {
      row.feed(bytes);
      frames.push_back({steady_clock::now(), row.caller()});
    } else {
      status = run.waitForEnd(0ms);
    }
  }
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

  std::vector<Read> reads;
  std::ifstream lines(report);
  for (long nanoseconds = 0, bytes = 0; lines >> nanoseconds >> bytes;) {
    reads.push_back({steady_clock::time_point(steady_clock::duration(nanoseconds)), bytes});
  }
  std::filesystem::remove(report);
  ASSERT_GE(reads.size(), 10u);
  const auto bytesReadBefore = [&](steady_clock::time_point at) {
    long bytes = 0;
    for (const auto& read : reads) {
      if (read.at < at) bytes = read.bytes;
    }
    return bytes;
  };

  for (const auto& frame : frames) {
    if (frame.caller < 0) continue;
    // The caller's line had begun to arrive when the frame came.
    EXPECT_LT(static_cast<long>(callerLines.at(static_cast<std::size_t>(frame.caller - 1)).first),
              bytesReadBefore(frame.at))
        << "caller " << frame.caller << " shown before the log reached it";
  }
  for (const auto& read : reads) {
    // The last caller whose whole line the reads had brought by then.
    int reached = 0;
    for (std::size_t i = 0; i < callerLines.size(); ++i) {
      if (static_cast<long>(callerLines[i].second) < read.bytes) reached = static_cast<int>(i) + 1;
    }
    if (reached == 0) continue;
    const bool shown = std::any_of(frames.begin(), frames.end(), [&](const Frame& frame) {
      return frame.at <= read.at + 100ms && frame.caller >= reached;
    });
    EXPECT_TRUE(shown) << "caller " << reached << " not shown within 100 ms of the read that reached it";
  }
}

}  // namespace
}  // namespace horalux::testing
