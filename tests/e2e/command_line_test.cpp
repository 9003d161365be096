// The arguments, run with no terminal: --help and --version are answered and anything the program
// does not take is refused, before it touches a file or reads its input.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "run/version.hpp"
#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

const std::string Refusal = "\nTry 'horalux --help'.\n";

struct ArgumentCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitStatus;
  bool printsUsage;    // the usage of --help (see HelpIsAShortUsage) on standard output
  std::string output;  // otherwise this
  std::string errors;
};

std::string usage() { return Board().run({.arguments = {"--help"}}).output; }

class CommandLine : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLine, AnsweredOrRefusedTouchingNothing) {
  const ArgumentCase& c = GetParam();
  const std::string expectedOutput = c.printsUsage ? usage() : c.output;

  // In an empty directory, and on a board ready to run, whose files must stay as they are.
  Board empty;
  Board ready;
  ready.writeStandardSettings();
  ready.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  for (const Board* board : {&empty, &ready}) {
    const auto before = board->files();
    // An input left open: reading it would hang the run.
    const auto outcome =
        board->run({.arguments = c.arguments, .timeout = std::chrono::seconds(20), .holdInputOpen = true});
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus);
    EXPECT_EQ(outcome.output, expectedOutput);
    EXPECT_EQ(outcome.errors, c.errors);
    EXPECT_EQ(board->files(), before);
  }
  EXPECT_TRUE(std::filesystem::is_empty(empty.root()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        ArgumentCase{"Help", {"--help"}, 0, true, "", ""}, ArgumentCase{"ShortHelp", {"-h"}, 0, true, "", ""},
        ArgumentCase{"Version", {"--version"}, 0, false, "horalux " + std::string(ProgramVersion) + "\n", ""},
        ArgumentCase{"Unknown", {"--verbose"}, 2, false, "", "horalux: unknown argument '--verbose'" + Refusal},
        ArgumentCase{"Empty", {""}, 2, false, "", "horalux: unknown argument ''" + Refusal},
        ArgumentCase{"FirstUnknownIsNamed", {"x", "--help"}, 2, false, "", "horalux: unknown argument 'x'" + Refusal},
        ArgumentCase{"UnknownAfterAnOption", {"--help", "x"}, 2, false, "", "horalux: unknown argument 'x'" + Refusal},
        ArgumentCase{"TwoOptions",
                     {"--version", "--help"},
                     2,
                     false,
                     "",
                     "horalux: --version and --help do not go together" + Refusal},
        ArgumentCase{"OptionTwice", {"-n", "--dry-run"}, 2, false, "", "horalux: --dry-run given twice" + Refusal},
        ArgumentCase{"PageWithSetup",
                     {"--html", "page.html", "--setup"},
                     2,
                     false,
                     "",
                     "horalux: --html and --setup do not go together" + Refusal},
        ArgumentCase{"PageTwice",
                     {"--html", "a.html", "--html", "b.html"},
                     2,
                     false,
                     "",
                     "horalux: --html given twice" + Refusal},
        ArgumentCase{"PageWithoutFile", {"--html"}, 2, false, "", "horalux: --html needs a file" + Refusal},
        ArgumentCase{"PageFileEmpty", {"--html", ""}, 2, false, "", "horalux: --html needs a file" + Refusal},
        ArgumentCase{"PageFileAnOption", {"--html", "--help"}, 2, false, "", "horalux: --html needs a file" + Refusal},
        ArgumentCase{"CaseCounts", {"--HELP"}, 2, false, "", "horalux: unknown argument '--HELP'" + Refusal},
        ArgumentCase{"HelpByPrefix", {"--he"}, 0, true, "", ""},
        ArgumentCase{"DirectoryWithHelp",
                     {"-C", ".", "--help"},
                     2,
                     false,
                     "",
                     "horalux: -C and --help do not go together" + Refusal},
        ArgumentCase{"DirectoryWithoutName", {"-nC"}, 2, false, "", "horalux: -C needs a directory" + Refusal},
        ArgumentCase{"DirectoryNotThere",
                     {"-C", "nosuch"},
                     1,
                     false,
                     "",
                     "horalux: nosuch: cannot be drive C: " + hostWords(HostError::NameMissing) + "\n"},
        ArgumentCase{"PageAfterEndOfOptions",
                     {"--", "--html", "p.html"},
                     2,
                     false,
                     "",
                     "horalux: unknown argument '--html'" + Refusal}),
    CaseName());

TEST(CommandLineHelp, HelpIsAShortUsage) {
  const std::string help = usage();
  EXPECT_TRUE(help.starts_with("Usage: horalux [-C DIR] [--dry-run] [--html FILE]\n")) << help;
  EXPECT_TRUE(help.ends_with("\nSee horalux(1).\n")) << help;
  for (const char* mentioned :
       {"drive C:", "C:\\SF\\WORK\\HORALUX.CFG", "CALLERS.LOG", ".BBS", ".CLR", "Exit status"}) {
    EXPECT_NE(help.find(mentioned), std::string::npos) << mentioned;
  }
  // Short: it fits a screen of 80 by 25.
  EXPECT_LE(std::count(help.begin(), help.end(), '\n'), 24);
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u);
  }
}

// A reader of the usage or the version that has gone away (`horalux --help | true`) is a failed
// write, told with status 1 as on a full disk, not an end by SIGPIPE.
TEST(CommandLineHelp, AnswerWhoseReaderHasGoneFails) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const auto outcome = Board().run({.arguments = {option}, .outputReaderGone = true});
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.errors, "horalux: standard output: " + hostWordsAlone(HostError::ReaderGone) + "\n");
  }
}

std::string sourceFile(const std::string& relative) {
  std::ifstream file(std::filesystem::path(HORALUX_SOURCE_DIR) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The options named in a text: "-C", "--dry-run".
std::set<std::string> optionsIn(const std::string& text) {
  static const std::regex option(R"((?:^|[\s,;(\[`|])(--?[A-Za-z][-A-Za-z]*))");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) found.insert((*it)[1]);
  return found;
}

// A section of the man page (from ".SH NAME" to the next ".SH"), with "\-" read as "-".
std::string manSection(const std::string& name) {
  const std::string page = std::regex_replace(sourceFile("doc/horalux.1"), std::regex(R"(\\-)"), "-");
  const std::size_t start = page.find(".SH " + name + "\n");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

// --help's option list, the man page's OPTIONS (each tag) and SYNOPSIS, and the README's table of
// options name the same options.
TEST(CommandLineHelp, OptionsAreTheManPagesAndTheReadmes) {
  std::string listed;  // --help's lines of options
  const std::string help = usage();
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    if (help.compare(start, 3, "  -") == 0 || help.compare(start, 8, "      --") == 0) {
      listed += help.substr(start, end - start) + "\n";
    }
  }
  const auto options = optionsIn(listed);
  ASSERT_EQ(options, (std::set<std::string>{"-C", "--directory", "-n", "--dry-run", "--html", "--setup", "-h", "--help",
                                            "--version"}));

  std::string tags;  // the line after each .TP of OPTIONS
  const std::string manOptions = manSection("OPTIONS");
  for (std::size_t at = 0; (at = manOptions.find(".TP\n", at)) != std::string::npos; at += 4) {
    tags += manOptions.substr(at + 4, manOptions.find('\n', at + 4) - at - 4) + "\n";
  }
  EXPECT_EQ(optionsIn(tags), options) << tags;

  const auto synopsis = optionsIn(manSection("SYNOPSIS"));
  for (const char* option : {"-C", "--dry-run", "--html", "--setup", "--help", "--version"}) {
    EXPECT_TRUE(synopsis.contains(option)) << option;
  }

  std::string table;  // the README's rows of options: "| `-C DIR`, `--directory DIR` | ..."
  const std::string readme = sourceFile("README.md");
  const std::regex row(R"(\n\| (`-[^|]*)\|)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), row), end; it != end; ++it) {
    table += (*it)[1].str() + "\n";
  }
  EXPECT_EQ(optionsIn(table), options) << table;
}

}  // namespace
}  // namespace horalux::testing
