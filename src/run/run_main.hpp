#pragma once
// What main does on every host once the process is sound: the arguments read, drive C: found, the
// signal handlers installed, and the run.
#include <span>

#include "run/run_host.hpp"

namespace horalux {

// The arguments after the program's name, in UTF-8. Returns the exit status.
[[nodiscard]] int runWithArguments(RunHost& host, std::span<const char* const> arguments);

}  // namespace horalux
