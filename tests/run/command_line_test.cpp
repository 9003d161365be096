// The command line read in process: every accepted form and the request it gives, and every
// refusal with its exact message.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/command_line.hpp"
#include "support/case_name.hpp"

namespace horalux {
namespace {

// Feeds argument lists to readCommandLine against a host that records what would have reached the
// standard streams. readArguments runs one such call and packs its three results into a Read: the
// request or an exit status, the output, and the errors. Two tables of cases drive the
// parametrised tests, one for lines that give a request and one for lines refused with a message.
// The plain tests at the end cover the options that answer at once, and calls made one after
// another, where state kept by the parser could leak.
class RecordingHost final : public RunHost {
 public:
  // The fixed answers keep the results the same whether the tests run in a terminal or with their
  // streams redirected.
  bool outputIsTerminal() const override { return false; }
  bool inputIsTerminal() const override { return false; }
  bool errorIsTerminal() const override { return false; }
  // Appends, so a message written in several pieces is still compared as one text.
  int writeOutput(std::string_view bytes) override {
    output += bytes;
    return 0;
  }
  void writeError(std::string_view bytes) override { errors += bytes; }
  void pause() override {}

  std::string output;
  std::string errors;
};

// A request that is false does not by itself mean a refusal. The error value is the exit status: 0
// after help or version, ExitUsage after a fault, so a test has to check the number as well.
struct Read {
  std::expected<RunRequest, int> request;
  std::string output;
  std::string errors;
};

// The list holds no program name: its first entry is already the first argument, and an empty list
// stands for a bare call. The pointers borrow the strings' own storage, so the strings must stay
// alive and unchanged until readCommandLine returns. A fresh host for each call keeps the texts of
// one call out of the next.
Read readArguments(const std::vector<std::string>& arguments) {
  std::vector<const char*> pointers;
  for (const auto& argument : arguments) pointers.push_back(argument.c_str());
  RecordingHost host;
  auto request = readCommandLine(pointers, host);
  return {std::move(request), std::move(host.output), std::move(host.errors)};
}

struct AcceptedCase {
  // GoogleTest needs the generated names to be unique within a suite and made of letters, digits
  // and underscores, so a new row should keep to that.
  const char* name;
  std::vector<std::string> arguments;
  RunMode mode;
  // Empty here and in directory means that the option was not given. It never stands for an empty
  // name, which is refused.
  std::optional<std::string> htmlPage;
  std::optional<std::string> directory;
};

class AcceptedCommandLine : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedCommandLine, GivesTheRequest) {
  const AcceptedCase& c = GetParam();
  const Read read = readArguments(c.arguments);
  // Stops the test here when there is no request, since the lines below reach into it; the
  // recorded errors then tell why it was refused.
  ASSERT_TRUE(read.request) << read.errors;
  EXPECT_EQ(read.request->mode, c.mode);
  EXPECT_EQ(read.request->htmlPage, c.htmlPage);
  EXPECT_EQ(read.request->directory, c.directory);
  // An accepted line is silent on both streams.
  EXPECT_EQ(read.output, "");
  EXPECT_EQ(read.errors, "");
}

constexpr auto Run = RunMode::Run;
constexpr auto DryRun = RunMode::DryRun;
constexpr auto Setup = RunMode::Setup;
const std::nullopt_t None = std::nullopt;

// A long option may be cut to any prefix that fits just one: "--dr" and "--di" each do, "--d" does
// not. In "-nCbbs" the n takes no value, so C is read next and the rest, "bbs", is its directory.
// A joined long value starts after the first "=", so "--html=a=b.html" names "a=b.html". A name
// that begins with a dash has to be written as "./-p.html".
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedCommandLine,
    ::testing::Values(
        AcceptedCase{"Nothing", {}, Run, None, None}, AcceptedCase{"EndOfOptionsAlone", {"--"}, Run, None, None},
        AcceptedCase{"DryRun", {"--dry-run"}, DryRun, None, None},
        AcceptedCase{"ShortDryRun", {"-n"}, DryRun, None, None},
        AcceptedCase{"DryRunPrefix", {"--dr"}, DryRun, None, None},
        AcceptedCase{"DryRunThenEnd", {"-n", "--"}, DryRun, None, None},
        AcceptedCase{"Setup", {"--setup"}, Setup, None, None}, AcceptedCase{"SetupPrefix", {"--s"}, Setup, None, None},
        AcceptedCase{"Page", {"--html", "page.html"}, Run, "page.html", None},
        AcceptedCase{"PageJoined", {"--html=page.html"}, Run, "page.html", None},
        AcceptedCase{"PagePrefix", {"--ht", "page.html"}, Run, "page.html", None},
        AcceptedCase{"PagePrefixJoined", {"--ht=www/p.html"}, Run, "www/p.html", None},
        AcceptedCase{"PageNameWithEquals", {"--html=a=b.html"}, Run, "a=b.html", None},
        AcceptedCase{"PageNamedWithDash", {"--html", "./-p.html"}, Run, "./-p.html", None},
        AcceptedCase{"Directory", {"-C", "/srv/bbs"}, Run, None, "/srv/bbs"},
        AcceptedCase{"DirectoryJoined", {"-Cbbs"}, Run, None, "bbs"},
        AcceptedCase{"LongDirectory", {"--directory", "bbs"}, Run, None, "bbs"},
        AcceptedCase{"LongDirectoryJoined", {"--directory=bbs"}, Run, None, "bbs"},
        AcceptedCase{"DirectoryPrefix", {"--di=bbs"}, Run, None, "bbs"},
        AcceptedCase{"DirectoryNamedWithDash", {"-C", "./-bbs"}, Run, None, "./-bbs"},
        AcceptedCase{"ShortOptionsTogether", {"-nC", "bbs"}, DryRun, None, "bbs"},
        AcceptedCase{"ShortOptionsTogetherJoined", {"-nCbbs"}, DryRun, None, "bbs"},
        AcceptedCase{"DryRunWithPage", {"-n", "--html", "p.html"}, DryRun, "p.html", None},
        AcceptedCase{"PageWithDryRun", {"--html=p.html", "--dry-run"}, DryRun, "p.html", None},
        AcceptedCase{"DirectoryWithSetup", {"-C", "bbs", "--setup"}, Setup, None, "bbs"},
        AcceptedCase{"SetupWithDirectory", {"--setup", "--directory=bbs"}, Setup, None, "bbs"},
        AcceptedCase{"DirectoryWithPage", {"-C", "bbs", "--html", "p.html"}, Run, "p.html", "bbs"},
        AcceptedCase{"AllThatGoTogether", {"--html", "p.html", "-nC", "bbs", "--"}, DryRun, "p.html", "bbs"}),
    testing::CaseName());

// No status is kept per row, because each refusal is expected to give ExitUsage.
struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string why;  // after "horalux: ", before "\nTry 'horalux --help'.\n"
};

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, SaysWhyWithStatusTwo) {
  const RefusedCase& c = GetParam();
  const Read read = readArguments(c.arguments);
  ASSERT_FALSE(read.request);
  EXPECT_EQ(read.request.error(), ExitUsage);
  EXPECT_EQ(read.output, "");
  // Comparing the whole text also shows that reading stopped at the first fault, as a second
  // message would make it longer.
  EXPECT_EQ(read.errors, "horalux: " + c.why + "\nTry 'horalux --help'.\n");
}

// Messages use one fixed name per option, however it was typed: "-n" is told as --dry-run, but
// --directory as -C. A conflict names the earlier option first. A value option claims the next
// argument even if it looks like an option, so "--html --help" lacks a file and is no call for
// help. "-setup" is read as short options and fails at s. For a byte that is no plain character
// the whole argument is quoted, which keeps a multi-byte character in one piece.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCommandLine,
    ::testing::Values(
        // Arguments it does not take.
        RefusedCase{"Operand", {"x"}, "unknown argument 'x'"}, RefusedCase{"Empty", {""}, "unknown argument ''"},
        RefusedCase{"Dash", {"-"}, "unknown argument '-'"},
        RefusedCase{"OperandAfterOption", {"-n", "x"}, "unknown argument 'x'"},
        RefusedCase{"OptionAfterEnd", {"--", "-n"}, "unknown argument '-n'"},
        RefusedCase{"OperandStopsTheOptions", {"x", "--help"}, "unknown argument 'x'"},
        RefusedCase{"UnknownLong", {"--verbose"}, "unknown argument '--verbose'"},
        RefusedCase{"UnknownLongWithValue", {"--verbose=2"}, "unknown argument '--verbose=2'"},
        RefusedCase{"CaseCounts", {"--HELP"}, "unknown argument '--HELP'"},
        RefusedCase{"UnknownShort", {"-x"}, "unknown argument '-x'"},
        RefusedCase{"UnknownShortAmongOthers", {"-nx"}, "unknown argument '-x' in '-nx'"},
        RefusedCase{"LongWithOneDash", {"-setup"}, "unknown argument '-s' in '-setup'"},
        RefusedCase{"CharacterNoLetter", {"-n\xC3\xA9"}, "unknown argument '-n\xC3\xA9'"},
        RefusedCase{"Colon", {"-:"}, "unknown argument '-:'"},
        RefusedCase{"AmbiguousPrefix", {"--d"}, "ambiguous argument '--d' (--dry-run, --directory)"},
        RefusedCase{"AmbiguousPrefixWithValue", {"--h=x"}, "ambiguous argument '--h=x' (--help, --html)"},
        RefusedCase{"ValueForNone", {"--dry-run=yes"}, "--dry-run takes no value"},
        RefusedCase{"ValueForNoneByPrefix", {"--se=x"}, "--setup takes no value"},
        // Options that do not go together, or one given twice.
        RefusedCase{"HelpWithDryRun", {"--help", "-n"}, "--help and --dry-run do not go together"},
        RefusedCase{"HelpAmongShortOptions", {"-nh"}, "--dry-run and --help do not go together"},
        RefusedCase{"VersionWithHelp", {"--version", "--help"}, "--version and --help do not go together"},
        RefusedCase{"DirectoryWithVersion", {"-C", "bbs", "--version"}, "-C and --version do not go together"},
        RefusedCase{"SetupWithDryRun", {"--setup", "-n"}, "--setup and --dry-run do not go together"},
        RefusedCase{"PageWithSetup", {"--html", "p.html", "--setup"}, "--html and --setup do not go together"},
        RefusedCase{"SetupWithPage", {"--setup", "--html=p.html"}, "--setup and --html do not go together"},
        RefusedCase{"DryRunTwice", {"-n", "--dry-run"}, "--dry-run given twice"},
        RefusedCase{"HelpTwice", {"-hh"}, "--help given twice"},
        RefusedCase{"SetupTwice", {"--setup", "--setup"}, "--setup given twice"},
        RefusedCase{"PageTwice", {"--html", "a.html", "--html=b.html"}, "--html given twice"},
        RefusedCase{"DirectoryTwice", {"-C", "a", "--directory", "b"}, "-C given twice"},
        // A missing file or directory, or one that begins with "-".
        RefusedCase{"PageWithoutFile", {"--html"}, "--html needs a file"},
        RefusedCase{"PageJoinedEmpty", {"--html="}, "--html needs a file"},
        RefusedCase{"PageEmpty", {"--html", ""}, "--html needs a file"},
        RefusedCase{"PageAnOption", {"--html", "--help"}, "--html needs a file"},
        RefusedCase{"PageTheEndOfOptions", {"--html", "--"}, "--html needs a file"},
        RefusedCase{"PageJoinedDash", {"--html=-p"}, "--html needs a file"},
        RefusedCase{"DirectoryMissing", {"-C"}, "-C needs a directory"},
        RefusedCase{"DirectoryMissingAfterShort", {"-nC"}, "-C needs a directory"},
        RefusedCase{"LongDirectoryMissing", {"--directory"}, "-C needs a directory"},
        RefusedCase{"DirectoryEmpty", {"-C", ""}, "-C needs a directory"},
        RefusedCase{"DirectoryAnOption", {"-C", "-n"}, "-C needs a directory"},
        RefusedCase{"DirectoryJoinedDash", {"-C-x"}, "-C needs a directory"},
        RefusedCase{"LongDirectoryJoinedDash", {"--directory=-x"}, "-C needs a directory"},
        // Left to right, the first fault is reported.
        RefusedCase{"FirstFaultTold", {"-n", "-n", "--verbose"}, "--dry-run given twice"},
        RefusedCase{"UnknownBeforeConflict", {"--verbose", "-n", "-n"}, "unknown argument '--verbose'"}),
    testing::CaseName());

TEST(CommandLineAnswers, HelpAndVersionAnswerOnStandardOutput) {
  // "--he" is the shortest prefix for help, since "--h" also fits --html. The first list spells
  // out its type because the loop cannot deduce one from bare braces alone.
  for (const std::vector<std::string>& help : {std::vector<std::string>{"--help"}, {"-h"}, {"--he"}}) {
    const Read read = readArguments(help);
    ASSERT_FALSE(read.request);
    EXPECT_EQ(read.request.error(), 0);
    // Only the beginning is compared, so the help text can change without touching this test.
    EXPECT_TRUE(read.output.starts_with("Usage: horalux ")) << read.output;
    EXPECT_EQ(read.errors, "");
  }
  for (const std::vector<std::string>& version : {std::vector<std::string>{"--version"}, {"--v"}}) {
    const Read read = readArguments(version);
    ASSERT_FALSE(read.request);
    EXPECT_EQ(read.request.error(), 0);
    EXPECT_TRUE(read.output.starts_with("horalux ")) << read.output;
  }
}

// The parser's state is global: a call refused in the middle of short options given together
// must leave nothing for the next call to read.
TEST(CommandLineAnswers, EachCallStartsAfresh) {
  // The x is refused while C is still unread in the same argument. A parser that kept its place
  // there would go on with that C in the next call.
  EXPECT_FALSE(readArguments({"-nxC", "bbs"}).request);
  const Read read = readArguments({"-C", "board"});
  ASSERT_TRUE(read.request) << read.errors;
  // The n accepted before the refusal must not carry over either, or this would be a dry run.
  EXPECT_EQ(read.request->mode, RunMode::Run);
  EXPECT_EQ(read.request->directory, "board");
  // Here the conflict comes at the last letter, with nothing behind it left to read; the next two
  // calls show that a plain "-n" then works twice in a row.
  EXPECT_FALSE(readArguments({"-hn"}).request);
  ASSERT_TRUE(readArguments({"-n"}).request);
  EXPECT_EQ(readArguments({"-n"}).request->mode, RunMode::DryRun);
}

}  // namespace
}  // namespace horalux
