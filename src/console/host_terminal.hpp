#pragma once
// The process's terminal, shared with the signal handlers: whatever the run has changed on it
// (keyboard modes, colours, autowrap) is put back when a signal ends or stops the process, even
// while the terminal takes no output (after Ctrl-S, on a stalled connection).
#include <string_view>

#include "console/frame_renderer.hpp"
#include "failure/run_failure.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

// The steps of the signal handlers (run/signal_handlers.hpp), async-signal-safe. Puts back the
// modes the terminal had (tcsetattr, which never waits for output), then writes the reset of
// colours and cursor through a descriptor of its own that never blocks, waiting for room at most
// half a second before the reset is dropped.
void giveTerminalBack() noexcept;
// The same from the main flow, when the run must end without its screen's own end (no memory left
// for it): the handlers wait meanwhile, so that a SIGCONT cannot take the terminal again halfway.
void giveTerminalBackNow() noexcept;
// After SIGCONT: the keyboard's modes of the run again if the process is in the foreground, and
// a full repaint.
void takeTerminalAgain() noexcept;
// After SIGWINCH: a full repaint at the new size.
void noteTerminalResized() noexcept;

// The controlling terminal opened for drawing, invalid when the process has none. Its writes
// never block (its own open file description is non-blocking: the shell's stays as it was). While
// it is open the terminal echoes no key, and it gets its modes back when it is closed.
[[nodiscard]] UniqueFd openControllingTerminal() noexcept;
void closeControllingTerminal(UniqueFd fd) noexcept;
// Where the model's cursor shows now, so that a signal that ends or stops the process leaves the
// terminal cursor there.
void noteShownCursor(int row, int column) noexcept;
[[nodiscard]] TerminalSize terminalSize(int fd) noexcept;

// Writes all bytes of a frame to the terminal, as much as it takes at a time; while it takes
// nothing, waits with every signal free to end the run. The frame is split only between its
// pieces (framePieceEnd) as far as a signal can see: a handler that finds the end of a piece
// unwritten writes it first. False when the terminal cannot be written any more; true, with the
// rest of the frame dropped, when the terminal was given away and back meanwhile (a full repaint
// is due then).
bool writeTerminal(int fd, std::string_view bytes) noexcept;

// Whether the terminal was given away and came back (SIGCONT) or changed size since last asked.
[[nodiscard]] bool takeRepaintRequest() noexcept;

// Non-canonical input without echo on a keyboard terminal (signals stay on), and back to the
// modes it had. The modes are restored too if a signal ends the process in between. 0, or the
// host's error (errno) when the terminal refused the modes, which are then as they were.
[[nodiscard]] int enterKeyboardMode(int fd) noexcept;
void leaveKeyboardMode() noexcept;

// The keyboard's modes for as long as a line is read, left however the line ends.
class KeyboardMode {
 public:
  explicit KeyboardMode(int fd) noexcept : error_(enterKeyboardMode(fd)) {}
  ~KeyboardMode() {
    if (error_ == 0) leaveKeyboardMode();
  }
  KeyboardMode(const KeyboardMode&) = delete;
  KeyboardMode& operator=(const KeyboardMode&) = delete;
  // The host's error when the terminal refused the modes (it keeps its own), else 0.
  [[nodiscard]] int error() const noexcept { return error_; }
  // What a line read without the modes ends in: the input ends, with the host's error.
  [[nodiscard]] std::unexpected<RunFailure> failure() const noexcept {
    return std::unexpected(RunFailure{FailureKind::InputPastEndOfFile, FailureCause::KeyboardMode, error_});
  }

 private:
  int error_;
};
// Whether standard input is a terminal (on Windows a console) that keys are typed at, rather
// than a pipe or a file of lines.
[[nodiscard]] bool standardInputIsTerminal() noexcept;
// The keyboard's device as a diagnostic names it: "/dev/tty", on Windows "CONIN$".
[[nodiscard]] std::string_view keyboardDeviceName() noexcept;
// The end-of-file character of the keyboard's normal modes (Ctrl-D as a rule).
[[nodiscard]] unsigned char keyboardEndOfFile() noexcept;

}  // namespace horalux
