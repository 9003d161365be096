// The program on Windows: main.cpp's sequence, with the process made sound first (x87 precision,
// standard handles, binary mode) and the arguments read in UTF-16, handed on in UTF-8.
#include <string>
#include <vector>

#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/pending_write.hpp"
#include "run/command_line.hpp"
#include "run/drive_root.hpp"
#include "run/run_program.hpp"
#include "run/signal_handlers.hpp"
#include "run/win32_run_host.hpp"
#include "text/clock.hpp"

int main() {
  horalux::prepareWindowsProcess();
  horalux::Win32RunHost host;
  const std::vector<std::string> arguments = horalux::windowsArguments();
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  const auto request = horalux::readCommandLine(pointers, host);
  if (!request) return request.error();
  // The drive is handed its root; the working directory stays, so a relative --html FILE is
  // still taken from where the program started.
  const auto root = horalux::driveRoot(*request);
  if (!root) {
    host.writeError("horalux: " + root.error() + "\n");
    return horalux::ExitFailureReport;
  }
  horalux::installSignalHandlers({.restoreTerminal = horalux::giveTerminalBack,
                                  .resumeTerminal = horalux::takeTerminalAgain,
                                  .terminalResized = horalux::noteTerminalResized,
                                  .discardPendingWrite = horalux::discardPendingWriteFromSignal});
  horalux::DosDrive drive(*root);
  horalux::FileSlots files(drive);
  horalux::SystemClock clock;
  auto console = request->mode == horalux::RunMode::DryRun ? horalux::makeUnseenConsole() : horalux::makeHostConsole();
  horalux::RunContext run{*console, files, clock, host};
  return horalux::runProgram(run, *request);
}
