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

// An argument the program does not take, or options that do not go together.
inline constexpr int ExitUsage = 2;

// What the command line asks of the program once --help and --version are answered.
enum class RunMode {
  Run,     // no option, or --html FILE
  DryRun,  // --dry-run, -n: the bulletin the run would write, on standard output; nothing written
  Setup,   // --setup: the four first-run questions and the settings file, without a run
};

struct RunRequest {
  RunMode mode = RunMode::Run;
  // --html FILE: a host path, absolute or relative to the directory the program started in (the
  // program never changes its working directory, so a relative one stays so).
  std::optional<std::string> htmlPage;
  // -C DIR, --directory DIR: the host directory mapped to drive C: instead of the one the
  // program started in; checked before the run (driveRoot).
  std::optional<std::string> directory;
};

// Reads the arguments as getopt_long does, with no reordering: --html=FILE and --directory=DIR as
// well as the two-word forms, a unique prefix of a long option, -- ending the options, short
// options together (-nC DIR). --help, -h and --version are answered on standard output with
// status 0; an unknown argument, options that do not go together (or one given twice), and
// --html or -C without its file or directory are refused on standard error with ExitUsage.
// Either way the status is the unexpected value, and nothing was touched, drawn or read.
// Otherwise the request for the run. It may be called again: the parser's state starts afresh.
[[nodiscard]] std::expected<RunRequest, int> readCommandLine(std::span<const char* const> arguments, RunHost& host);

}  // namespace horalux
