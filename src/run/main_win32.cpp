// The program on Windows: main.cpp's sequence, with the process made sound first (x87 precision,
// standard handles, binary mode) and the arguments read in UTF-16.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/host_console.hpp"
#include "console/host_terminal.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/pending_write.hpp"
#include "run/command_line.hpp"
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
  horalux::installSignalHandlers({.restoreTerminal = horalux::giveTerminalBack,
                                  .resumeTerminal = horalux::takeTerminalAgain,
                                  .terminalResized = horalux::noteTerminalResized,
                                  .discardPendingWrite = horalux::discardPendingWriteFromSignal});
  std::error_code error;
  auto root = std::filesystem::current_path(error);
  if (error) root = L".";
  horalux::DosDrive drive(root);
  horalux::FileSlots files(drive);
  horalux::SystemClock clock;
  auto console = request->mode == horalux::RunMode::DryRun ? horalux::makeUnseenConsole() : horalux::makeHostConsole();
  horalux::RunContext run{*console, files, clock, host};
  return horalux::runProgram(run, *request);
}
