#pragma once
// The command line. The program itself takes its settings from the settings file alone; the
// host's conventions add --help (or -h) and --version, and any other argument is refused before
// anything else happens.
#include <optional>
#include <span>

#include "run/run_host.hpp"

namespace horalux {

inline constexpr int ExitUnknownArgument = 2;

// Answers --help, -h or --version on standard output, or refuses an unknown argument on standard
// error, and gives the exit status; nullopt when there is no argument and the run goes ahead.
// Touches no file, draws nothing and reads no input.
[[nodiscard]] std::optional<int> answerCommandLine(std::span<const char* const> arguments, RunHost& host);

}  // namespace horalux
