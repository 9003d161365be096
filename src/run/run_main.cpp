#include "run/run_main.hpp"

#include <string>

#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/pending_write.hpp"
#include "run/command_line.hpp"
#include "run/drive_root.hpp"
#include "run/run_program.hpp"
#include "run/signal_handlers.hpp"
#include "text/clock.hpp"

namespace horalux {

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
