#include "console/host_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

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
termios keyboardSaved{};
termios keyboardRaw{};

// Frames end in this state already; it is written again in case the terminal saw anything else.
constexpr char RestoreBytes[] = "\x1b[0m\x1b[?7h";

bool inForeground(int fd) noexcept { return ::tcgetpgrp(fd) == ::getpgrp(); }

}  // namespace

void giveTerminalBack() noexcept {
  if (keyboardModeOn && keyboardFd >= 0) ::tcsetattr(keyboardFd, TCSANOW, &keyboardSaved);
  if (drawingFd >= 0) {
    [[maybe_unused]] const auto ignored = ::write(drawingFd, RestoreBytes, sizeof RestoreBytes - 1);
  }
}

void takeTerminalAgain() noexcept {
  if (keyboardModeOn && keyboardFd >= 0 && inForeground(keyboardFd)) {
    ::tcsetattr(keyboardFd, TCSANOW, &keyboardRaw);
  }
  repaintWanted = 1;
}

void noteTerminalResized() noexcept { repaintWanted = 1; }

int openControllingTerminal() noexcept {
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) drawingFd = fd;
  return fd;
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
