#include "run/command_line.hpp"

#include <string>
#include <string_view>

namespace horalux {
namespace {

constexpr std::string_view Usage =
    "Usage: horalux [-h | --help | --version]\n"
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
    "Exit status: 0 bulletins written or no caller log, 1 after the failure\n"
    "report, 2 for an unknown argument.\n"
    "\n"
    "See horalux(1).\n";

bool isKnown(std::string_view argument) { return argument == "--help" || argument == "-h" || argument == "--version"; }

}  // namespace

std::optional<int> answerCommandLine(std::span<const char* const> arguments, RunHost& host) {
  if (arguments.empty()) return std::nullopt;
  const std::string_view first = arguments.front();
  if (arguments.size() == 1 && isKnown(first)) {
    host.writeOutput(first == "--version" ? "horalux " HORALUX_VERSION "\n" : Usage);
    return 0;
  }
  // Exactly one known argument is accepted: named is the first unknown one, or else the one too many.
  const std::string_view refused = isKnown(first) ? std::string_view(arguments[1]) : first;
  host.writeError("horalux: unknown argument '" + std::string(refused) + "'\nTry 'horalux --help'.\n");
  return ExitUnknownArgument;
}

}  // namespace horalux
