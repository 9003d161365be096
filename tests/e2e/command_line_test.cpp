// The arguments, run with no terminal: --help and --version are answered and anything the program
// does not take is refused, before it touches a file or reads its input.
#include <gtest/gtest.h>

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
        ArgumentCase{"TwoOptions", {"--version", "--help"}, 2, false, "", "horalux: --version and --help do not go together" + Refusal},
        ArgumentCase{"OptionTwice", {"-n", "--dry-run"}, 2, false, "", "horalux: --dry-run given twice" + Refusal},
        ArgumentCase{
            "PageWithSetup", {"--html", "page.html", "--setup"}, 2, false, "", "horalux: --html and --setup do not go together" + Refusal},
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
        ArgumentCase{"DirectoryWithHelp", {"-C", ".", "--help"}, 2, false, "", "horalux: -C and --help do not go together" + Refusal},
        ArgumentCase{"DirectoryWithoutName", {"-nC"}, 2, false, "", "horalux: -C needs a directory" + Refusal},
        ArgumentCase{"DirectoryNotThere", {"-C", "nosuch"}, 1, false, "", "horalux: nosuch: cannot be drive C: (No such file or directory)\n"},
        ArgumentCase{"PageAfterEndOfOptions", {"--", "--html", "p.html"}, 2, false, "", "horalux: unknown argument '--html'" + Refusal}),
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

}  // namespace
}  // namespace horalux::testing
