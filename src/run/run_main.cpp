#include "run/run_main.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/pending_write.hpp"
#include "posix/posix_io.hpp"
#include "run/command_line.hpp"
#include "run/drive_root.hpp"
#include "run/run_program.hpp"
#include "run/signal_handlers.hpp"
#include "text/clock.hpp"

namespace horalux {

int endOnException(bool outOfMemory) noexcept {
  giveTerminalBackNow();
  discardPendingWriteFromSignal();
  std::string_view line = outOfMemory ? "horalux: out of memory\n" : "horalux: the run ended on an unexpected error\n";
  (void)writeAll(STDERR_FILENO, line);
  return ExitFailureReport;
}

void endUncaught() noexcept {
  // With no exception under way the likeliest cause is that even the exception's own memory could
  // not be had (its emergency pool too).
  bool outOfMemory = true;
  if (const auto exception = std::current_exception()) {
    outOfMemory = false;
    try {
      std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (...) {
    }
  }
  // No exit handlers: the run may have stopped anywhere.
  std::_Exit(endOnException(outOfMemory));
}

int runWithArguments(RunHost& host, std::span<const char* const> arguments) {
  const auto request = readCommandLine(arguments, host);
  if (!request) return request.error();
  // The drive is handed its root; the working directory stays, so a relative --html FILE is
  // still taken from where the program started.
  const auto root = driveRoot(*request);
  if (!root) {
    host.writeError("horalux: " + root.error() + "\n");
    return ExitFailureReport;
  }
  // In this order: the terminal as it was, then no half-written file, then the end by the signal.
  installSignalHandlers({.restoreTerminal = giveTerminalBack,
                         .resumeTerminal = takeTerminalAgain,
                         .terminalResized = noteTerminalResized,
                         .discardPendingWrite = discardPendingWriteFromSignal});

  DosDrive drive(*root);
  FileSlots files(drive);
  SystemClock clock;
  // The dry run draws no screen and leaves the terminal alone.
  auto console = request->mode == RunMode::DryRun ? makeUnseenConsole() : makeHostConsole();

  RunContext run{*console, files, clock, host};
  return runProgram(run, *request);
}

}  // namespace horalux
