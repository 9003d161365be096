#pragma once
// The process around the run on Windows: its standard handles, made sound before anything else.
#include <string>
#include <vector>

#include "run/run_host.hpp"

namespace horalux {

// Before anything else in main: the x87 unit at 64-bit precision on this thread, a standard
// handle that is missing opened on NUL, and all three in binary mode (no CR added before an LF,
// none taken away).
void prepareWindowsProcess() noexcept;

// The arguments as the command line gave them in UTF-16 (never through the ANSI code page), in
// UTF-8, without the program's name.
[[nodiscard]] std::vector<std::string> windowsArguments();

}  // namespace horalux
