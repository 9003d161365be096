#include "console/host_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>

#include "posix/ending_signals.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

namespace {

// Shared with the signal handlers: the saved modes are complete before keyboardModeOn says
// that they are to be put back.
volatile sig_atomic_t keyboardFd = -1;
volatile sig_atomic_t keyboardModeOn = 0;
volatile sig_atomic_t repaintWanted = 0;
volatile sig_atomic_t drawingFd = -1;
volatile sig_atomic_t drawingSavedKnown = 0;  // drawingSaved holds the modes the run found
volatile sig_atomic_t drawingQuietOn = 0;     // the quiet modes are on the terminal now
// Where the model's cursor shows on the terminal (1-based); 0 before the screen is drawn.
volatile sig_atomic_t shownCursorRow = 0;
volatile sig_atomic_t shownCursorColumn = 0;
termios keyboardSaved{};
termios keyboardRaw{};
termios drawingSaved{};
termios drawingQuiet{};

// Frames end in this state already; it is written again in case the terminal saw anything else.
constexpr char RestoreBytes[] = "\x1b[0m\x1b[?7h";

// Only the terminal's foreground process may set its modes: any other is stopped for trying
// (SIGTTOU), and the modes it would read are the shell's. A process that lost the foreground gave
// its modes back when it was stopped, and takes them again when it is continued in front.
bool inForeground(int fd) noexcept { return ::tcgetpgrp(fd) == ::getpgrp(); }

// The terminal cursor moved to the model's: a frame may have gone out in the middle of a change
// (the progress line moves the cursor up before it writes), and the next one never will.
void moveToShownCursor(int fd) noexcept {
  const int row = shownCursorRow;
  const int column = shownCursorColumn;
  if (row <= 0 || column <= 0) return;
  // std::to_chars neither allocates nor locks: safe in a signal handler.
  char bytes[32] = "\x1b[";
  char* const end = bytes + sizeof bytes;
  char* at = std::to_chars(bytes + 2, end, row).ptr;
  *at++ = ';';
  at = std::to_chars(at, end, column).ptr;
  *at++ = 'H';
  [[maybe_unused]] const auto ignored = ::write(fd, bytes, static_cast<std::size_t>(at - bytes));
}

// Keys typed while no question waits are not read (they stay for the shell), so the terminal
// must not echo them onto the screen either. From the first time the run is in the foreground.
void quietEcho(int fd) noexcept {
  if (!inForeground(fd)) return;
  if (!drawingSavedKnown) {
    if (::tcgetattr(fd, &drawingSaved) != 0) return;
    drawingQuiet = drawingSaved;
    drawingQuiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    drawingSavedKnown = 1;
  }
  if (::tcsetattr(fd, TCSANOW, &drawingQuiet) == 0) drawingQuietOn = 1;
}

}  // namespace

void giveTerminalBack() noexcept {
  // The keyboard's modes were taken from the quiet ones when both are the same terminal, so the
  // drawing terminal's own come back last.
  if (keyboardModeOn && keyboardFd >= 0 && inForeground(keyboardFd)) {
    ::tcsetattr(keyboardFd, TCSANOW, &keyboardSaved);
  }
  if (drawingQuietOn && inForeground(drawingFd)) ::tcsetattr(drawingFd, TCSANOW, &drawingSaved);
  drawingQuietOn = 0;
  if (drawingFd >= 0) {
    moveToShownCursor(drawingFd);
    [[maybe_unused]] const auto ignored = ::write(drawingFd, RestoreBytes, sizeof RestoreBytes - 1);
  }
}

void takeTerminalAgain() noexcept {
  if (drawingFd >= 0) quietEcho(drawingFd);
  if (keyboardModeOn && keyboardFd >= 0 && inForeground(keyboardFd)) {
    ::tcsetattr(keyboardFd, TCSANOW, &keyboardRaw);
  }
  repaintWanted = 1;
}

void noteTerminalResized() noexcept { repaintWanted = 1; }

int openControllingTerminal() noexcept {
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fd;
  drawingFd = fd;
  quietEcho(fd);
  return fd;
}

void closeControllingTerminal(int fd) noexcept {
  const EndingSignalsHeld held(SIGTSTP);
  if (drawingQuietOn && inForeground(fd)) ::tcsetattr(fd, TCSANOW, &drawingSaved);
  drawingQuietOn = 0;
  drawingFd = -1;
  ::close(fd);
}

void noteShownCursor(int row, int column) noexcept {
  shownCursorRow = row;
  shownCursorColumn = column;
}

TerminalSize terminalSize(int fd) noexcept {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {};
  return {size.ws_row, size.ws_col};
}

bool writeTerminal(int fd, std::string_view bytes) noexcept {
  const EndingSignalsHeld held(SIGTSTP);
  int error = 0;
  while ((error = writeAll(fd, bytes)) == EAGAIN) {
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, 100);
  }
  return error == 0;
}

bool takeRepaintRequest() noexcept {
  if (!repaintWanted) return false;
  repaintWanted = 0;
  return true;
}

bool enterKeyboardMode(int fd) noexcept {
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) return false;
  termios raw = saved;
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-C stays SIGINT
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  keyboardSaved = saved;
  keyboardRaw = raw;
  keyboardFd = fd;
  keyboardModeOn = 1;
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) {
    keyboardModeOn = 0;
    return false;
  }
  return true;
}

void leaveKeyboardMode() noexcept {
  if (!keyboardModeOn) return;
  ::tcsetattr(keyboardFd, TCSANOW, &keyboardSaved);
  keyboardModeOn = 0;
}

unsigned char keyboardEndOfFile() noexcept { return keyboardSaved.c_cc[VEOF]; }

}  // namespace horalux
