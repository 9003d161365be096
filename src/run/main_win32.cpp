// The program on Windows: main.cpp's sequence, with the process made sound first (x87 precision,
// standard handles, binary mode) and the arguments read in UTF-16, handed on in UTF-8.
#include <string>
#include <vector>

#include "run/run_main.hpp"
#include "run/win32_run_host.hpp"

int main() {
  return horalux::runGuarded([] {
    horalux::prepareWindowsProcess();
    horalux::ProcessRunHost host;
    const std::vector<std::string> arguments = horalux::windowsArguments();
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    return horalux::runWithArguments(host, pointers);
  });
}
