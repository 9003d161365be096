#include <filesystem>
#include <system_error>

#include "console/host_console.hpp"
#include "run/run_host.hpp"
#include "run/run_program.hpp"
#include "text/clock.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"

// Horalux takes no arguments and reads no environment: the settings file is its configuration,
// and the working directory at start is the root of drive C:.
int main() {
  horalux::reopenClosedStandardStreams();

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
