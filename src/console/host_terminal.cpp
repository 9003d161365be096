#include "console/host_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "console/reset_bytes.hpp"
#include "console/terminal_presenter.hpp"
#include "posix/ending_signals.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

namespace {

// How long a frame's piece may be that a write leaves unfinished (framePieceEnd).
constexpr std::size_t MaxPiece = 32;

// The terminal's state, shared by the main flow and the signal handlers: giveTerminalBack (on an
// ending signal and on SIGTSTP), takeTerminalAgain (SIGCONT) and noteTerminalResized (SIGWINCH).
// The handlers never run inside one another (each masks every signal while it runs), so they
// need no order among themselves. Between the main flow and a handler:
// - The descriptors and the flags are lock-free atomics. Whatever a flag vouches for (the modes,
//   a descriptor, a cut piece's bytes) is stored before the flag's release store, and a handler
//   reads it only after the flag's acquire load.
// - The modes (the termios values, which no atomic holds) are written by the main flow only with
//   the ending signals, SIGTSTP and SIGCONT blocked (TerminalSignalsBlocked), so that no handler reads
//   them half written and none writes them meanwhile. The one handler that writes any is
//   takeTerminalAgain: drawingSaved and drawingQuiet, once, when the run comes into the
//   foreground for the first time after it opened the terminal in the background, before it
//   sets drawingSavedKnown.
// - The cut piece is written by writeTerminal with the ending signals and SIGTSTP blocked, and read
//   only by giveTerminalBack.
// - signalSide (the handlers' own descriptor) is opened and closed by the main flow alone; the
//   handlers use it only through signalFd, set after the open and cleared before the close.
struct SharedTerminal {
  std::atomic<int> keyboardFd{-1};
  std::atomic<bool> keyboardModeOn{false};  // keyboardSaved and keyboardRaw hold the modes
  std::atomic<bool> repaintWanted{false};
  std::atomic<int> drawingFd{-1};
  std::atomic<bool> drawingSavedKnown{false};  // drawingSaved holds the modes the run found
  std::atomic<bool> drawingQuietOn{false};     // the quiet modes are on the terminal now
  // The handlers' own descriptor on the terminal, opened non-blocking beside the drawing one.
  UniqueFd signalSide;
  std::atomic<int> signalFd{-1};
  // Where the model's cursor shows on the terminal (1-based); 0 before the screen is drawn.
  std::atomic<int> shownCursorRow{0};
  std::atomic<int> shownCursorColumn{0};
  // The rest of the frame's piece that a write left unfinished: a handler writes it before its own
  // bytes, so that the terminal never reads them as part of a cut escape sequence.
  char cutPiece[MaxPiece]{};
  std::atomic<std::size_t> cutPieceLength{0};
  termios keyboardSaved{};
  termios keyboardRaw{};
  termios drawingSaved{};
  termios drawingQuiet{};
};

SharedTerminal shared;

// The main flow's hold while it writes or uses the modes: no handler runs until it ends.
class TerminalSignalsBlocked : public EndingSignalsBlocked {
 public:
  TerminalSignalsBlocked() noexcept : EndingSignalsBlocked(SIGTSTP, SIGCONT) {}
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free);

// How long a handler waits for the terminal to take its reset before it drops it.
constexpr int ResetWaitMilliseconds = 500;

// Only the terminal's foreground process may set its modes: any other is stopped for trying
// (SIGTTOU), and the modes it would read are the shell's. A process that lost the foreground gave
// its modes back when it was stopped, and takes them again when it is continued in front.
bool inForeground(int fd) noexcept { return fd >= 0 && ::tcgetpgrp(fd) == ::getpgrp(); }

long millisecondsNow() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Writes bytes to a non-blocking descriptor as room comes, for at most ResetWaitMilliseconds;
// what the terminal has not taken by then is dropped. Async-signal-safe.
void writeWithin(int fd, std::string_view bytes) noexcept {
  const long deadline = millisecondsNow() + ResetWaitMilliseconds;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const long left = deadline - millisecondsNow();
    if (written == 0 || errno != EAGAIN || left <= 0) return;
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, static_cast<int>(left));
  }
}

// The end of a cut piece, the terminal cursor onto the model's (the rest of a cut frame will
// never come), colours and autowrap as they were.
void writeResetBytes() noexcept {
  const int fd = shared.signalFd.load(std::memory_order_acquire);
  if (fd < 0) return;
  HandlerBytes<MaxPiece + 64> bytes;
  bytes.add({shared.cutPiece, shared.cutPieceLength.load(std::memory_order_acquire)});
  bytes.addCursorAndRestore(shared.shownCursorRow.load(std::memory_order_relaxed),
                            shared.shownCursorColumn.load(std::memory_order_relaxed));
  writeWithin(fd, bytes.view());
}

// Keys typed while no question waits are not read (they stay for the shell), so the terminal
// must not echo them onto the screen either. From the first time the run is in the foreground.
// Writes the drawing modes: from the main flow only with TerminalSignalsBlocked, else from the
// SIGCONT handler.
void quietEcho(int fd) noexcept {
  if (!inForeground(fd)) return;
  if (!shared.drawingSavedKnown.load(std::memory_order_acquire)) {
    if (::tcgetattr(fd, &shared.drawingSaved) != 0) return;
    shared.drawingQuiet = shared.drawingSaved;
    shared.drawingQuiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    shared.drawingSavedKnown.store(true, std::memory_order_release);
  }
  if (::tcsetattr(fd, TCSANOW, &shared.drawingQuiet) == 0) shared.drawingQuietOn.store(true, std::memory_order_release);
}

// Notes what is left of the piece of frame cut at `at` (nothing when a piece begins there).
void noteCut(std::string_view frame, std::size_t at) noexcept {
  const std::size_t length = at < frame.size() ? std::min(framePieceEnd(frame, at) - at, MaxPiece) : 0;
  std::memcpy(shared.cutPiece, frame.data() + at, length);
  shared.cutPieceLength.store(length, std::memory_order_release);
}

}  // namespace

void giveTerminalBack() noexcept {
  // The modes first: tcsetattr(TCSANOW) does not wait for output, so they come back even on a
  // terminal that takes none. The keyboard's modes were taken from the quiet ones when both are
  // the same terminal, so the drawing terminal's own come back last.
  if (shared.keyboardModeOn.load(std::memory_order_acquire)) {
    const int fd = shared.keyboardFd.load(std::memory_order_relaxed);
    if (inForeground(fd)) ::tcsetattr(fd, TCSANOW, &shared.keyboardSaved);
  }
  const int drawing = shared.drawingFd.load(std::memory_order_acquire);
  if (shared.drawingQuietOn.exchange(false, std::memory_order_acq_rel) && inForeground(drawing)) {
    ::tcsetattr(drawing, TCSANOW, &shared.drawingSaved);
  }
  writeResetBytes();
}

void giveTerminalBackNow() noexcept {
  const TerminalSignalsBlocked blocked;
  giveTerminalBack();
}

void takeTerminalAgain() noexcept {
  if (const int drawing = shared.drawingFd.load(std::memory_order_acquire); drawing >= 0) quietEcho(drawing);
  if (shared.keyboardModeOn.load(std::memory_order_acquire)) {
    const int fd = shared.keyboardFd.load(std::memory_order_relaxed);
    if (inForeground(fd)) ::tcsetattr(fd, TCSANOW, &shared.keyboardRaw);
  }
  shared.repaintWanted.store(true, std::memory_order_release);
}

void noteTerminalResized() noexcept { shared.repaintWanted.store(true, std::memory_order_release); }

UniqueFd openControllingTerminal() noexcept {
  UniqueFd fd(openRetrying("/dev/tty", O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return fd;
  shared.signalSide.reset(openRetrying("/dev/tty", O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  shared.signalFd.store(shared.signalSide.get(), std::memory_order_release);
  shared.drawingFd.store(fd.get(), std::memory_order_release);
  const TerminalSignalsBlocked blocked;
  quietEcho(fd.get());
  return fd;
}

void closeControllingTerminal(UniqueFd fd) noexcept {
  const TerminalSignalsBlocked blocked;
  if (shared.drawingQuietOn.exchange(false, std::memory_order_acq_rel) && inForeground(fd.get())) {
    ::tcsetattr(fd.get(), TCSANOW, &shared.drawingSaved);
  }
  shared.drawingFd.store(-1, std::memory_order_release);
  shared.signalFd.store(-1, std::memory_order_release);
  shared.signalSide.reset();
}

void noteShownCursor(int row, int column) noexcept {
  shared.shownCursorRow.store(row, std::memory_order_relaxed);
  shared.shownCursorColumn.store(column, std::memory_order_relaxed);
}

TerminalSize terminalSize(int fd) noexcept {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {};
  return {size.ws_row, size.ws_col};
}

bool writeTerminal(int fd, std::string_view bytes) noexcept {
  const std::string_view frame = bytes;
  for (bool waited = false;; waited = true) {
    int error = 0;
    {
      // The write never blocks, so holding the signals across it delays none of them: a handler
      // finds the terminal between two writes, and the end of a cut piece noted.
      const EndingSignalsBlocked blocked(SIGTSTP);
      if (waited && shared.repaintWanted.load(std::memory_order_acquire)) {
        shared.cutPieceLength.store(0, std::memory_order_release);
        return true;  // the next frame paints everything
      }
      error = writeAll(fd, bytes);
      noteCut(frame, frame.size() - bytes.size());
    }
    if (error == 0) return true;
    if (error != EAGAIN) return false;
    // No room: every signal may end the run here.
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, -1);
  }
}

bool takeRepaintRequest() noexcept { return shared.repaintWanted.exchange(false, std::memory_order_acq_rel); }

int enterKeyboardMode(int fd) noexcept {
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) return errno;
  termios raw = saved;
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-C stays SIGINT
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  const TerminalSignalsBlocked blocked;
  shared.keyboardSaved = saved;
  shared.keyboardRaw = raw;
  shared.keyboardFd.store(fd, std::memory_order_relaxed);
  shared.keyboardModeOn.store(true, std::memory_order_release);
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) {
    const int error = errno;
    // tcsetattr may have taken some of the changes before it failed.
    ::tcsetattr(fd, TCSANOW, &saved);
    shared.keyboardModeOn.store(false, std::memory_order_release);
    return error;
  }
  return 0;
}

void leaveKeyboardMode() noexcept {
  // Blocked, so that a SIGCONT cannot put the keyboard's modes back on between the two steps.
  const TerminalSignalsBlocked blocked;
  if (!shared.keyboardModeOn.load(std::memory_order_acquire)) return;
  ::tcsetattr(shared.keyboardFd.load(std::memory_order_relaxed), TCSANOW, &shared.keyboardSaved);
  shared.keyboardModeOn.store(false, std::memory_order_release);
}

std::chrono::nanoseconds coarseMonotonicNow() noexcept {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

bool standardInputIsTerminal() noexcept { return ::isatty(STDIN_FILENO) == 1; }

std::string_view keyboardDeviceName() noexcept { return "/dev/tty"; }

unsigned char keyboardEndOfFile() noexcept { return shared.keyboardSaved.c_cc[VEOF]; }

}  // namespace horalux
