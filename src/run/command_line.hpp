#pragma once
// The command line. The program itself takes its settings from the settings file alone; the
// host's conventions add the options below, and any other argument is refused before anything
// else happens.
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "run/run_host.hpp"

namespace horalux {

inline constexpr int ExitUnknownArgument = 2;

// What the command line asks of the program once --help and --version are answered.
enum class RunMode {
  Run,     // no option, or --html FILE
  DryRun,  // --dry-run, -n: the bulletin the run would write, on standard output; nothing written
  Setup,   // --setup: the four first-run questions and the settings file, without a run
};

struct RunRequest {
  RunMode mode = RunMode::Run;
  // --html FILE: a host path, absolute or relative to the directory the program started in.
  std::optional<std::string> htmlPage;
};

// Reads the arguments. --help, -h and --version are answered on standard output with status 0;
// an unknown argument, two options or --html without its file are refused on standard error with
// ExitUnknownArgument. Either way the status is the unexpected value, and nothing was touched,
// drawn or read. Otherwise the request for the run.
[[nodiscard]] std::expected<RunRequest, int> readCommandLine(std::span<const char* const> arguments, RunHost& host);

}  // namespace horalux
