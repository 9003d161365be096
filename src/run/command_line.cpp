#include "run/command_line.hpp"

#include <string>
#include <string_view>

#include "run/version.hpp"
#include "text/diagnostic_text.hpp"

namespace horalux {
namespace {

constexpr std::string_view Usage =
    "Usage: horalux [--dry-run | --setup | --html FILE | --help | --version]\n"
    "\n"
    "Counts the calls of each hour in a bulletin board's caller log and writes the\n"
    "hourly bulletin twice into the board's display directory: NAME.BBS in plain\n"
    "code page 437 and NAME.CLR with ANSI colours, NAME being the bulletin name.\n"
    "\n"
    "Run it in the directory that stands for the board's drive C:. The settings\n"
    "file is C:\\SF\\WORK\\HORALUX.CFG: board name, bulletin name, work directory\n"
    "(which holds CALLERS.LOG) and display directory, one a line. When it cannot\n"
    "be read, four questions are asked, answered from standard input when that is\n"
    "not a terminal, and the file is written.\n"
    "\n"
    "  -n, --dry-run  print the bulletin a run would write; write nothing\n"
    "  --setup        ask the four questions again and write the settings file\n"
    "  --html FILE    also write the bulletin as a web page to FILE\n"
    "  -h, --help     this text; --version the version\n"
    "\n"
    "Exit status: 0 bulletins written or no caller log yet, 1 failed, 2 for an\n"
    "argument it does not take.\n"
    "\n"
    "See horalux(1).\n";

enum class Option { Help, Version, DryRun, Setup, Html };

std::optional<Option> optionNamed(std::string_view argument) {
  if (argument == "--help" || argument == "-h") return Option::Help;
  if (argument == "--version") return Option::Version;
  if (argument == "--dry-run" || argument == "-n") return Option::DryRun;
  if (argument == "--setup") return Option::Setup;
  if (argument == "--html") return Option::Html;
  return std::nullopt;
}

std::unexpected<int> refuse(RunHost& host, std::string_view why) {
  host.writeError("horalux: " + std::string(why) + "\nTry 'horalux --help'.\n");
  return std::unexpected(ExitUnknownArgument);
}

// --help and --version: their text on standard output, status 0; a text that could not be written
// is told on standard error, status 1.
int answer(RunHost& host, std::string_view text) {
  const int error = host.writeOutput(text);
  if (error == 0) return 0;
  host.writeError("horalux: " + outputDiagnostic(error) + "\n");
  return 1;
}

}  // namespace

std::expected<RunRequest, int> readCommandLine(std::span<const char* const> arguments, RunHost& host) {
  // Left to right, the first fault found is the one told.
  std::optional<Option> chosen;
  RunRequest request;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    const auto option = optionNamed(argument);
    if (!option) return refuse(host, "unknown argument '" + diagnosticTextOfHost(argument) + "'");
    if (chosen) return refuse(host, "one option at most");
    chosen = option;
    if (*option == Option::Html) {
      // The page's file is the next argument; one that looks like an option is no file name
      // (a page named "--help" is never what was meant: ./-name reaches such a file).
      if (at + 1 == arguments.size() || std::string_view(arguments[at + 1]).empty() || arguments[at + 1][0] == '-') {
        return refuse(host, "--html needs a file");
      }
      request.htmlPage = arguments[++at];
    }
  }
  if (!chosen) return request;
  switch (*chosen) {
    case Option::Help: return std::unexpected(answer(host, Usage));
    case Option::Version: return std::unexpected(answer(host, "horalux " + std::string(ProgramVersion) + "\n"));
    case Option::DryRun: request.mode = RunMode::DryRun; break;
    case Option::Setup: request.mode = RunMode::Setup; break;
    case Option::Html: break;
  }
  return request;
}

}  // namespace horalux
