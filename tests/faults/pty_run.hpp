#pragma once
// The built program run on a pseudo-terminal of the test's own, as its controlling terminal: the
// test types on the terminal, stops its output (XOFF, as Ctrl-S does), reads what the program
// draws and the terminal's modes, and sends signals. Needs no terminal of its own (CI has none).
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace horalux::testing {

class PtyRun {
 public:
  // Starts the program in root (drive C:), in a session of its own on a new 80 x 25 terminal, with
  // the fault library preloaded (io_faults.cpp, set by the given HORALUX_FAULT_ variables) and its
  // board root set. outputStopped: the terminal takes no output from the start.
  PtyRun(const std::filesystem::path& root, const std::vector<std::string>& faultEnvironment,
         bool outputStopped = false);
  ~PtyRun();  // kills a program still running
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  [[nodiscard]] pid_t pid() const noexcept { return pid_; }
  // The terminal's modes now (the same as `stty -g` reads).
  [[nodiscard]] termios modes() const;
  // The modes the terminal had before the program started.
  [[nodiscard]] const termios& modesBefore() const noexcept { return before_; }
  // Ctrl-S: the terminal takes no more output.
  void stopOutput() const;
  // Bytes the program wrote, waiting at most timeout for the first; empty when none came.
  [[nodiscard]] std::string read(std::chrono::milliseconds timeout) const;
  // Waits until the modes satisfy test, at most timeout; false on timeout.
  template <class Test>
  bool waitForModes(Test test, std::chrono::milliseconds timeout) const {
    for (const auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;) {
      if (test(modes())) return true;
      drain();
    }
    return false;
  }
  // Waits for the end; the wait status, or nullopt on timeout.
  std::optional<int> waitForEnd(std::chrono::milliseconds timeout);

 private:
  void drain() const;  // reads and drops what is there, waiting a little

  int master_ = -1;
  int terminal_ = -1;  // the terminal's own side, kept open to read its modes
  pid_t pid_ = -1;
  termios before_{};
};

// The modes as text, for a readable comparison: "iflag:oflag:cflag:lflag:cc..." in hex.
[[nodiscard]] std::string modesText(const termios& modes);

}  // namespace horalux::testing
