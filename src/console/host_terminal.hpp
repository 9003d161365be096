#pragma once
// The process's terminal, shared with the signal handlers: whatever the run has changed on it
// (keyboard modes, colours, autowrap) is put back when a signal ends or stops the process.
#include <string_view>

#include "console/frame_renderer.hpp"

namespace horalux {

// The steps of the signal handlers (run/signal_handlers.hpp), async-signal-safe. Puts back the
// modes and colours the terminal had, before the process ends or stops.
void giveTerminalBack() noexcept;
// After SIGCONT: the keyboard's modes of the run again if the process is in the foreground, and
// a full repaint.
void takeTerminalAgain() noexcept;
// After SIGWINCH: a full repaint at the new size.
void noteTerminalResized() noexcept;

// The controlling terminal opened for drawing, or -1 when the process has none. While it is open
// the terminal echoes no key, and it gets its modes back when it is closed.
[[nodiscard]] int openControllingTerminal() noexcept;
void closeControllingTerminal(int fd) noexcept;
// Where the model's cursor shows now, so that a signal that ends or stops the process leaves the
// terminal cursor there.
void noteShownCursor(int row, int column) noexcept;
[[nodiscard]] TerminalSize terminalSize(int fd) noexcept;

// Writes all bytes to the terminal; the ending signals and SIGTSTP wait until the write is done,
// so a frame is never cut in half. False when the terminal cannot be written any more.
bool writeTerminal(int fd, std::string_view bytes) noexcept;

// Whether the terminal was given away and came back (SIGCONT) or changed size since last asked.
[[nodiscard]] bool takeRepaintRequest() noexcept;

// Non-canonical input without echo on a keyboard terminal (signals stay on), and back to the
// modes it had. The modes are restored too if a signal ends the process in between.
bool enterKeyboardMode(int fd) noexcept;
void leaveKeyboardMode() noexcept;
// The end-of-file character of the keyboard's normal modes (Ctrl-D as a rule).
[[nodiscard]] unsigned char keyboardEndOfFile() noexcept;

}  // namespace horalux
