// The console on Windows: shown when standard output is a console (GetConsoleMode), in
// virtual-terminal mode with UTF-8 output; its modes and code page are put back when the run
// ends, also when an ending event ends the run (run/signal_handlers_win32.cpp): then from the
// run's thread at its next step, or from the control handler's thread with the run's stopped.
#include <io.h>
#include <time.h>
#include <windows.h>

#include <atomic>

#include "console/host_terminal.hpp"
#include "console/reset_bytes.hpp"
#include "console/terminal_presenter.hpp"
#include "win32/end_request.hpp"
#include "win32/unique_handle.hpp"

namespace horalux {

namespace {

std::atomic<HANDLE> output{nullptr};
DWORD outputSaved = 0;
UINT codePageSaved = 0;
std::atomic<bool> outputTaken{false};

std::atomic<HANDLE> keyboard{nullptr};
DWORD keyboardSaved = 0;
std::atomic<bool> keyboardTaken{false};

std::atomic<int> shownCursorRow{0};
std::atomic<int> shownCursorColumn{0};

HANDLE handleOf(int fd) noexcept { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// All bytes, as much as the console takes at a time; false when it takes no more.
bool writeConsole(HANDLE console, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(console, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

void restoreOutput() noexcept {
  if (!outputTaken.exchange(false, std::memory_order_acq_rel)) return;
  const HANDLE console = output.load(std::memory_order_acquire);
  ::SetConsoleMode(console, outputSaved);
  ::SetConsoleOutputCP(codePageSaved);
}

}  // namespace

void giveTerminalBack() noexcept {
  leaveKeyboardMode();
  if (!outputTaken.load(std::memory_order_acquire)) return;
  // The cursor where the model's stands and the colours reset, while the console still takes
  // virtual-terminal sequences; then its own modes. No allocation: the run's thread may be
  // stopped inside the heap (run/signal_handlers_win32.cpp).
  HandlerBytes<64> bytes;
  bytes.addCursorAndRestore(shownCursorRow.load(std::memory_order_relaxed),
                            shownCursorColumn.load(std::memory_order_relaxed));
  writeConsole(output.load(std::memory_order_acquire), bytes.view());
  restoreOutput();
}

// No stop and no continue on Windows; a resize comes as a console event.
void takeTerminalAgain() noexcept {}
void noteTerminalResized() noexcept {}

UniqueFd openControllingTerminal() noexcept {
  const HANDLE console = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || console == nullptr || !::GetConsoleMode(console, &mode)) return {};
  HANDLE duplicate = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), console, ::GetCurrentProcess(), &duplicate, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
    return {};
  }
  UniqueHandle own(duplicate);
  const int fd = descriptorOf(own);
  if (fd < 0) return {};
  outputSaved = mode;
  codePageSaved = ::GetConsoleOutputCP();
  output.store(console, std::memory_order_release);
  outputTaken.store(true, std::memory_order_release);
  ::SetConsoleMode(console, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  ::SetConsoleOutputCP(CP_UTF8);
  return UniqueFd(fd);
}

void closeControllingTerminal(UniqueFd fd) noexcept {
  restoreOutput();
  fd.reset();
}

void noteShownCursor(int row, int column) noexcept {
  shownCursorRow.store(row, std::memory_order_relaxed);
  shownCursorColumn.store(column, std::memory_order_relaxed);
}

TerminalSize terminalSize(int fd) noexcept {
  CONSOLE_SCREEN_BUFFER_INFO information{};
  if (!::GetConsoleScreenBufferInfo(handleOf(fd), &information)) return {};
  const int rows = information.srWindow.Bottom - information.srWindow.Top + 1;
  const int columns = information.srWindow.Right - information.srWindow.Left + 1;
  if (rows <= 0 || columns <= 0) return {};
  return {rows, columns};
}

bool writeTerminal(int fd, std::string_view bytes) noexcept {
  // Each frame is a step of the run at which an ending event ends it, a frame never drawn by half.
  endIfAsked();
  return writeConsole(handleOf(fd), bytes);
}

bool takeRepaintRequest() noexcept { return false; }

int enterKeyboardMode(int fd) noexcept {
  const HANDLE console = handleOf(fd);
  DWORD mode = 0;
  // A console that refuses its modes: Windows' error, which the diagnostic gives the words of.
  if (!::GetConsoleMode(console, &mode)) return static_cast<int>(::GetLastError());
  // Keys one by one without the console's echo; Ctrl-C stays an event (processed input).
  if (!::SetConsoleMode(console, (mode | ENABLE_PROCESSED_INPUT) & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT))) {
    return static_cast<int>(::GetLastError());
  }
  keyboardSaved = mode;
  keyboard.store(console, std::memory_order_release);
  keyboardTaken.store(true, std::memory_order_release);
  return 0;
}

// The ending events' handler gives the console back itself, with the run's thread stopped; should
// it come while this runs, the keyboard's modes are put back once (keyboardTaken) and the reset
// of the output is written again, which changes nothing.
void giveTerminalBackNow() noexcept { giveTerminalBack(); }

void leaveKeyboardMode() noexcept {
  if (keyboardTaken.exchange(false, std::memory_order_acq_rel)) {
    ::SetConsoleMode(keyboard.load(std::memory_order_acquire), keyboardSaved);
  }
}

std::chrono::nanoseconds coarseMonotonicNow() noexcept {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

bool standardInputIsTerminal() noexcept {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

std::string_view keyboardDeviceName() noexcept { return "CONIN$"; }

// Windows' consoles have no end-of-file key: a typed Ctrl-Z is refused (terminal_keyboard_win32).
unsigned char keyboardEndOfFile() noexcept { return 0; }

}  // namespace horalux
