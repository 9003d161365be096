#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/pending_write.hpp"
#include "run/command_line.hpp"
#include "run/drive_root.hpp"
#include "run/run_host.hpp"
#include "run/run_program.hpp"
#include "run/signal_handlers.hpp"
#include "text/clock.hpp"

// The settings file is the program's configuration (of the environment only TZ counts, for the
// local time), and the working directory at start, or -C DIR, is the root of drive C:. The
// arguments only choose what is done and where (run/command_line.hpp).
int main(int argc, char** argv) {
  horalux::reopenClosedStandardStreams();
  horalux::PosixRunHost host;
  const auto request = horalux::readCommandLine({argv + 1, argv + argc}, host);
  if (!request) return request.error();
  // The drive is handed its root; the working directory stays, so a relative --html FILE is
  // still taken from where the program started.
  const auto root = horalux::driveRoot(*request);
  if (!root) {
    host.writeError("horalux: " + root.error() + "\n");
    return horalux::ExitFailureReport;
  }
  // In this order: the terminal as it was, then no half-written file, then the end by the signal.
  horalux::installSignalHandlers({.restoreTerminal = horalux::giveTerminalBack,
                                  .resumeTerminal = horalux::takeTerminalAgain,
                                  .terminalResized = horalux::noteTerminalResized,
                                  .discardPendingWrite = horalux::discardPendingWriteFromSignal});

  horalux::DosDrive drive(*root);
  horalux::FileSlots files(drive);
  horalux::SystemClock clock;
  // The dry run draws no screen and leaves the terminal alone.
  auto console = request->mode == horalux::RunMode::DryRun ? horalux::makeUnseenConsole() : horalux::makeHostConsole();

  horalux::RunContext run{*console, files, clock, host};
  return horalux::runProgram(run, *request);
}
