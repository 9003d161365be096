#pragma once
// The process's terminal, shared with the signal handlers: whatever the run has changed on it
// (keyboard modes, colours, autowrap) is put back when a signal ends or stops the process.
#include <string_view>

#include "console/frame_renderer.hpp"

namespace horalux {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT restore the terminal, remove a half-written file and end
// the process by the same signal; SIGTSTP gives the terminal back while stopped; SIGCONT and
// SIGWINCH ask for a full repaint. Installed once, with or without a terminal; a signal that
// the process was started with ignored stays ignored.
void installTerminalSignalHandlers();

// The controlling terminal opened for drawing, or -1 when the process has none.
[[nodiscard]] int openControllingTerminal() noexcept;
[[nodiscard]] TerminalSize terminalSize(int fd) noexcept;

// Writes all bytes to the terminal; the signals above wait until the write is done, so a
// frame is never cut in half. False when the terminal cannot be written any more.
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
