#include "run/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "run/diagnostics.hpp"
#include "run/version.hpp"
#include "text/diagnostic_text.hpp"

namespace horalux {
namespace {

constexpr std::string_view Usage =
    "Usage: horalux [-C DIR] [--dry-run] [--html FILE]\n"
    "       horalux [-C DIR] --setup\n"
    "       horalux --help | --version\n"
    "\n"
    "Counts the calls of each hour in a bulletin board's caller log and writes the\n"
    "hourly bulletin twice into the board's display directory: NAME.BBS in plain\n"
    "code page 437 and NAME.CLR with ANSI colours, NAME being the bulletin name.\n"
    "\n"
    "Drive C: is the directory it starts in, or DIR. The settings file is\n"
    "C:\\SF\\WORK\\HORALUX.CFG: board name, bulletin name, work directory (which\n"
    "holds CALLERS.LOG) and display directory, one a line. When it cannot be read,\n"
    "four questions are asked, answered from standard input when that is not a\n"
    "terminal, and the file is written.\n"
    "\n"
    "  -C, --directory DIR  take DIR for drive C: instead of the current directory\n"
    "  -n, --dry-run        print the bulletin a run would write; write nothing\n"
    "      --html FILE      also write the bulletin as a web page to FILE\n"
    "      --setup          ask the four questions again and write the settings file\n"
    "  -h, --help           this text; --version the version\n"
    "\n"
    "Exit status: 0 bulletins written or no caller log yet, 1 failed, 2 for an\n"
    "argument it does not take.\n"
    "\n"
    "See horalux(1).\n";

// getopt_long's codes: a short option's own letter, above any byte for the long-only ones.
enum Code : int { Help = 'h', DryRun = 'n', Directory = 'C', Version = 0x100, Setup, Html };

constexpr std::string_view ShortOptions = "+:hnC:";  // "+": no reordering; ":": a missing value reported
constexpr std::array LongOptions{option{"help", no_argument, nullptr, Help},
                                 option{"version", no_argument, nullptr, Version},
                                 option{"dry-run", no_argument, nullptr, DryRun},
                                 option{"setup", no_argument, nullptr, Setup},
                                 option{"html", required_argument, nullptr, Html},
                                 option{"directory", required_argument, nullptr, Directory},
                                 option{nullptr, 0, nullptr, 0}};

// How the messages name an option.
std::string_view nameOf(int code) {
  switch (code) {
    case Help: return "--help";
    case Version: return "--version";
    case DryRun: return "--dry-run";
    case Setup: return "--setup";
    case Html: return "--html";
    default: return "-C";
  }
}

bool standsAlone(int code) { return code == Help || code == Version; }

// Which options go together: -C with anything but --help and --version, --dry-run with --html.
bool goTogether(int one, int other) {
  if (standsAlone(one) || standsAlone(other)) return false;
  if (one == Directory || other == Directory) return true;
  return std::min(one, other) == DryRun && std::max(one, other) == Html;
}

// Why a long option (the argument as given, "--" and all) was not taken: unknown, a prefix of
// several, or a value given to one that takes none.
std::string longOptionFault(std::string_view argument) {
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::vector<const option*> matching;
  for (const option& candidate : LongOptions) {
    if (candidate.name == nullptr) break;
    const std::string_view full = candidate.name;
    if (full == name) {
      matching.assign(1, &candidate);
      break;
    }
    if (full.starts_with(name)) matching.push_back(&candidate);
  }
  if (matching.size() == 1 && argument.find('=') != std::string_view::npos) {
    return std::string(nameOf(matching.front()->val)) + " takes no value";
  }
  if (matching.size() > 1 && !name.empty()) {
    std::string fault = "ambiguous argument '" + diagnosticTextOfHost(argument) + "' (";
    for (const option* candidate : matching) {
      if (candidate != matching.front()) fault += ", ";
      fault += "--" + std::string(candidate->name);
    }
    return fault + ")";
  }
  return "unknown argument '" + diagnosticTextOfHost(argument) + "'";
}

// An unknown letter among short options: the letter alone, and the argument it stood in when
// that held more (-nx). A byte that is no ASCII letter may be part of a character: the argument
// whole.
std::string shortOptionFault(std::string_view argument, int letter) {
  const auto byte = static_cast<unsigned char>(letter);
  if (byte < 0x21 || byte > 0x7E) return "unknown argument '" + diagnosticTextOfHost(argument) + "'";
  std::string option{'-', static_cast<char>(byte)};
  std::string fault = "unknown argument '" + option + "'";
  if (argument != option) fault += " in '" + diagnosticTextOfHost(argument) + "'";
  return fault;
}

std::string missingValue(int code) { return code == Html ? "--html needs a file" : "-C needs a directory"; }

std::unexpected<int> refuse(RunHost& host, std::string_view why) {
  host.writeError("horalux: " + std::string(why) + "\nTry 'horalux --help'.\n");
  return std::unexpected(ExitUsage);
}

// --help and --version: their text on standard output, status 0; a text that could not be written
// is reported on standard error, status 1.
int answer(RunHost& host, std::string_view text) {
  const int error = host.writeOutput(text);
  if (error == 0) return 0;
  host.writeError("horalux: " + outputDiagnostic(error) + "\n");
  return 1;
}

}  // namespace

std::expected<RunRequest, int> readCommandLine(std::span<const char* const> arguments, RunHost& host) {
  // getopt_long's vector, with a program name first; it changes none of the texts.
  std::vector<char*> vector;
  vector.push_back(const_cast<char*>("horalux"));
  for (const char* argument : arguments) vector.push_back(const_cast<char*>(argument));
  vector.push_back(nullptr);
  const int count = static_cast<int>(vector.size() - 1);

  // Left to right, the first fault found is the one reported.
  std::vector<int> given;
  RunRequest request;
  ::opterr = 0;
  ::optind = 0;  // 0, not 1: the parser forgets a cluster of short options left half read
  for (;;) {
    // The argument the next option comes from (optind stays on a cluster until its last letter).
    const int at = std::max(::optind, 1);
    const std::string_view argument = at < count ? vector[at] : "";
    const int code = ::getopt_long(count, vector.data(), ShortOptions.data(), LongOptions.data(), nullptr);
    if (code == -1) break;
    if (code == '?') {
      return refuse(host,
                    argument.starts_with("--") ? longOptionFault(argument) : shortOptionFault(argument, ::optopt));
    }
    if (code == ':') return refuse(host, missingValue(::optopt));
    for (const int earlier : given) {
      if (earlier == code) return refuse(host, std::string(nameOf(code)) + " given twice");
      if (!goTogether(earlier, code)) {
        return refuse(host, std::string(nameOf(earlier)) + " and " + std::string(nameOf(code)) + " do not go together");
      }
    }
    given.push_back(code);
    if (code == Html || code == Directory) {
      // A value that looks like an option is taken for a missing one (a page named "--help" is
      // never what was meant: ./-name reaches such a file).
      const std::string_view value = ::optarg == nullptr ? "" : ::optarg;
      if (value.empty() || value.front() == '-') return refuse(host, missingValue(code));
      (code == Html ? request.htmlPage : request.directory) = std::string(value);
    }
    if (code == DryRun) request.mode = RunMode::DryRun;
    if (code == Setup) request.mode = RunMode::Setup;
  }
  if (::optind < count) return refuse(host, "unknown argument '" + diagnosticTextOfHost(vector[::optind]) + "'");
  if (given.size() == 1 && given.front() == Help) return std::unexpected(answer(host, Usage));
  if (given.size() == 1 && given.front() == Version) {
    return std::unexpected(answer(host, "horalux " + std::string(ProgramVersion) + "\n"));
  }
  return request;
}

}  // namespace horalux
