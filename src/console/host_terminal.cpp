#include "console/host_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "files/pending_write.hpp"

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

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool inForeground(int fd) noexcept { return ::tcgetpgrp(fd) == ::getpgrp(); }

void giveTerminalBack() noexcept {
  if (keyboardModeOn && keyboardFd >= 0) ::tcsetattr(keyboardFd, TCSANOW, &keyboardSaved);
  if (drawingFd >= 0) {
    [[maybe_unused]] const auto ignored = ::write(drawingFd, RestoreBytes, sizeof RestoreBytes - 1);
  }
}

void raiseByDefault(int signal) noexcept {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::raise(signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void install(int signal, void (*handler)(int)) noexcept;

void onEndingSignal(int signal) {
  giveTerminalBack();
  discardPendingWriteFromSignal();
  raiseByDefault(signal);
  ::_exit(128 + signal);  // only if the default action somehow returned
}

void onStop(int signal) {
  const int saved = errno;
  giveTerminalBack();
  raiseByDefault(signal);  // stops here until SIGCONT
  install(signal, onStop);
  errno = saved;
}

void onContinue(int) {
  const int saved = errno;
  if (keyboardModeOn && keyboardFd >= 0 && inForeground(keyboardFd)) {
    ::tcsetattr(keyboardFd, TCSANOW, &keyboardRaw);
  }
  repaintWanted = 1;
  errno = saved;
}

void onResize(int) { repaintWanted = 1; }

sigset_t blockedWhileDrawing() noexcept {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : EndingSignals) sigaddset(&set, s);
  sigaddset(&set, SIGTSTP);
  return set;
}

void install(int signal, void (*handler)(int)) noexcept {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Reads and writes elsewhere in the program carry on after SIGCONT or SIGWINCH; the keyboard
  // waits in poll(), which returns on them regardless.
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

// A signal the process was started with ignored (nohup, a scheduler) stays ignored.
void installUnlessIgnored(int signal, void (*handler)(int)) noexcept {
  struct sigaction current{};
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  install(signal, handler);
}

}  // namespace

void installTerminalSignalHandlers() {
  static const bool installed = [] {
    for (const int s : EndingSignals) installUnlessIgnored(s, onEndingSignal);
    installUnlessIgnored(SIGTSTP, onStop);
    install(SIGCONT, onContinue);
    install(SIGWINCH, onResize);
    return true;
  }();
  (void)installed;
}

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
  const sigset_t block = blockedWhileDrawing();
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &block, &before);
  bool ok = true;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd wait{fd, POLLOUT, 0};
      ::poll(&wait, 1, 100);
      continue;
    }
    if (written <= 0) {
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return ok;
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
