#include <filesystem>
#include <system_error>

#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/pending_write.hpp"
#include "run/run_host.hpp"
#include "run/run_program.hpp"
#include "run/signal_handlers.hpp"
#include "text/clock.hpp"

// Horalux takes no arguments and reads no environment: the settings file is its configuration,
// and the working directory at start is the root of drive C:.
int main() {
  horalux::reopenClosedStandardStreams();
  // In this order: the terminal as it was, then no half-written file, then the end by the signal.
  horalux::installSignalHandlers({.restoreTerminal = horalux::giveTerminalBack,
                                  .resumeTerminal = horalux::takeTerminalAgain,
                                  .terminalResized = horalux::noteTerminalResized,
                                  .discardPendingWrite = horalux::discardPendingWriteFromSignal});

  std::error_code error;
  auto root = std::filesystem::current_path(error);
  if (error) root = ".";

  horalux::DosDrive drive(root);
  horalux::FileSlots files(drive);
  horalux::SystemClock clock;
  horalux::PosixRunHost host;
  auto console = horalux::makeHostConsole();

  horalux::RunContext run{*console, files, clock, host};
  return horalux::runProgram(run);
}
