// Tight memory: runs under a sweep of address-space limits (RLIMIT_AS, as `ulimit -v` sets it)
// around what the program needs. None ends by a signal; each that fails says so, with the run's
// failure report where there is memory for it and one line on standard error where there is not;
// the only other outcome is the loader's own status 127, before the program runs at all. The
// board's files stay whole and no temporary file stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

namespace fs = std::filesystem;

// The sanitizers reserve terabytes of address space for their shadow memory: no limit fits them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ReservesAddressSpace = true;
#else
constexpr bool ReservesAddressSpace = false;
#endif

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";
const std::string FormerPage = "former page\n";
// Fewer than four values: a run asks the questions, and these answers make the file anew.
const std::string FormerSettings = "Old Board\r\nHOURS\r\n";
const std::string Answers = "HOURS\nBoard of the Valley\n\n\n";

struct MemoryCase {
  const char* name;
  std::vector<std::string> arguments;
  bool firstRun;
  bool dryRun = false;
};

void prepare(const Board& board, bool firstRun) {
  board.writeStandardSettings();
  if (firstRun) board.write("SF/WORK/HORALUX.CFG", FormerSettings);
  CallerLog log;
  for (int caller = 1; caller <= 400; ++caller) log.record(caller, caller % 2 == 0 ? "10" : "23");
  board.write("SF/WORK/CALLERS.LOG", log.bytes());
  board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
  board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
  board.makeDirectories("WWW");
  board.write("WWW/hours.html", FormerPage);
}

RunOutcome runWithin(const MemoryCase& c, std::optional<unsigned long long> kib) {
  Board board;
  prepare(board, c.firstRun);
  // The clock runs free: libfaketime's own mappings would fail under the limit before the program.
  RunOptions options{.arguments = c.arguments, .input = Answers, .fakeTime = std::nullopt};
  if (kib) options.addressSpaceLimit = *kib * 1024;
  return board.run(options);
}

// The names in a directory of the board.
std::set<std::string> entries(const Board& board, const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(board.path(directory))) names.insert(entry.path().filename());
  return names;
}

class OutOfMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemory, EveryRunEndsWithAStatusThatSaysSo) {
  if (ReservesAddressSpace) GTEST_SKIP() << "the address sanitizer reserves address space of its own";
  if (HORALUX_PROGRAM_EMULATED) GTEST_SKIP() << "the emulator reserves address space of its own";
  const MemoryCase& c = GetParam();
  ASSERT_EQ(runWithin(c, std::nullopt).exitStatus, 0);

  // The least limit under which the run completes, to a 64 KiB step.
  unsigned long long low = 1024;
  unsigned long long high = 1024 * 1024;
  ASSERT_EQ(runWithin(c, high).exitStatus, 0) << "the run needs more than 1 GiB of address space";
  while (high - low > 64) {
    const unsigned long long middle = (low + high) / 2;
    (runWithin(c, middle).exitStatus == 0 ? high : low) = middle;
  }

  const std::set<std::string> steps{"readSettings",  "askSettings", "writeSettings",  "showTitle",    "openCallerLog",
                                    "scanCallerLog", "scaleChart",  "writeBulletins", "writeHtmlPage"};
  int reported = 0;
  for (unsigned long long kib = high > 2048 ? high - 2048 : 0; kib <= high + 128; kib += 12) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    Board board;
    prepare(board, c.firstRun);
    const auto outcome = board.run(
        {.arguments = c.arguments, .input = Answers, .fakeTime = std::nullopt, .addressSpaceLimit = kib * 1024});
    ASSERT_EQ(outcome.signal, 0) << outcome.errors;
    ASSERT_FALSE(outcome.timedOut);

    if (outcome.exitStatus == 127) {
      // The loader could not map the program or its libraries: nothing of the program ran.
      EXPECT_TRUE(outcome.errors.contains("error while loading shared libraries") ||
                  outcome.errors.contains("cannot allocate TLS"))
          << outcome.errors;
      EXPECT_EQ(outcome.output, "");
    } else if (outcome.exitStatus == 1) {
      const std::string said = "horalux: out of memory in ";
      if (const auto at = outcome.errors.find(said); at != std::string::npos) {
        const auto from = at + said.size();
        const std::string step = outcome.errors.substr(from, outcome.errors.find('\n', from) - from);
        EXPECT_TRUE(steps.contains(step)) << outcome.errors;
        // The run's failure report; a dry run has the diagnostic alone.
        if (!c.dryRun) {
          EXPECT_NE(outcome.output.find("\r\nOut of memory in " + step + "\r\n"), std::string::npos);
        }
        ++reported;
      } else {
        EXPECT_TRUE(outcome.errors.ends_with("horalux: out of memory\n")) << outcome.output << outcome.errors;
      }
    } else {
      EXPECT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
    }

    // Whatever the end: each file former or whole, and nothing else beside them.
    EXPECT_EQ(entries(board, "SF/DISPLAY"), (std::set<std::string>{"HOURS.BBS", "HOURS.CLR"}));
    EXPECT_EQ(entries(board, "SF/WORK"), (std::set<std::string>{"CALLERS.LOG", "HORALUX.CFG"}));
    EXPECT_EQ(entries(board, "WWW"), (std::set<std::string>{"hours.html"}));
    if (*board.read("SF/DISPLAY/HOURS.BBS") != FormerBbs) {
      EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).totalLine, "Total Callers :  400");
    }
    if (outcome.exitStatus != 0 || c.dryRun) continue;
    EXPECT_NE(*board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  }
  // The sweep reached the steps of the program itself, not only the loader.
  EXPECT_GT(reported, 0);
}

// One allocation refused, at each allocation of the run in turn (a preloaded allocator fails its
// Nth call once), where a limit on the address space cannot reach: the writers' own small ones
// with their temporary file open, the questions', the page's. Each run ends with a status that
// says so, the step named where it is the program's own allocation, and nothing left behind.
class OneAllocationFails : public ::testing::TestWithParam<MemoryCase> {};

RunOutcome runRefusingAllocation(const Board& board, const MemoryCase& c, long nth, const fs::path& report) {
  return board.run({.arguments = c.arguments,
                    .input = Answers,
                    .fakeTime = std::nullopt,
                    .extraEnvironment = {std::string("LD_PRELOAD=") + HORALUX_ALLOC_FAULT_LIBRARY,
                                         "HORALUX_ALLOC_FAULT_NTH=" + std::to_string(nth),
                                         "HORALUX_ALLOC_FAULT_REPORT=" + report.string()}});
}

TEST_P(OneAllocationFails, EachEndsWithAStatusThatSaysSoAndLeavesNothing) {
  if (ReservesAddressSpace) GTEST_SKIP() << "the address sanitizer has an allocator of its own";
  const MemoryCase& c = GetParam();
  // How many allocations the whole run makes, and the settings file it leaves.
  long calls = 0;
  std::optional<std::string> writtenSettings;
  {
    Board board;
    prepare(board, c.firstRun);
    const fs::path report = board.path("allocations");
    ASSERT_EQ(runRefusingAllocation(board, c, 0, report).exitStatus, 0);
    std::ifstream counted(report);
    std::string word;
    counted >> word >> calls;
    ASSERT_EQ(word, "counted");
    writtenSettings = board.read("SF/WORK/HORALUX.CFG");
  }
  ASSERT_GT(calls, 0);

  std::set<std::string> reportedSteps;
  for (long nth = 1; nth <= calls; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " of " + std::to_string(calls));
    Board board;
    prepare(board, c.firstRun);
    const auto settings = board.read("SF/WORK/HORALUX.CFG");
    const auto outcome = runRefusingAllocation(board, c, nth, board.path("allocations"));
    ASSERT_EQ(outcome.signal, 0) << outcome.errors;
    ASSERT_FALSE(outcome.timedOut);
    ASSERT_TRUE(outcome.exitStatus == 0 || outcome.exitStatus == 1) << outcome.exitStatus << outcome.errors;
    if (outcome.exitStatus == 1) {
      // An allocation of the host's own (a directory stream, the time zone) may fail as a file
      // call: any honest failure names itself.
      EXPECT_NE(outcome.errors, "");
      const std::string said = "horalux: out of memory in ";
      if (const auto at = outcome.errors.find(said); at != std::string::npos) {
        const auto from = at + said.size();
        const std::string step = outcome.errors.substr(from, outcome.errors.find('\n', from) - from);
        reportedSteps.insert(step);
        if (!c.dryRun) {
          EXPECT_NE(outcome.output.find("\r\nOut of memory in " + step + "\r\n"), std::string::npos);
        }
      }
    }

    EXPECT_EQ(entries(board, "SF/DISPLAY"), (std::set<std::string>{"HOURS.BBS", "HOURS.CLR"}));
    EXPECT_EQ(entries(board, "SF/WORK"), (std::set<std::string>{"CALLERS.LOG", "HORALUX.CFG"}));
    EXPECT_EQ(entries(board, "WWW"), (std::set<std::string>{"hours.html"}));
    const auto nowSettings = board.read("SF/WORK/HORALUX.CFG");
    EXPECT_TRUE(nowSettings == settings || nowSettings == writtenSettings) << *nowSettings;
    if (const std::string bbs = *board.read("SF/DISPLAY/HOURS.BBS"); bbs != FormerBbs) {
      EXPECT_EQ(readBulletin(bbs).totalLine, "Total Callers :  400");
    }
    if (const std::string clr = *board.read("SF/DISPLAY/HOURS.CLR"); clr != FormerClr) {
      EXPECT_TRUE(clr.ends_with("\x1b[0m\r\n"));
    }
    const std::string page = *board.read("WWW/hours.html");
    if (page != FormerPage) {
      EXPECT_TRUE(page.ends_with("</html>\n")) << page;
    }
  }
  // The sweep reached the program's own steps.
  EXPECT_FALSE(reportedSteps.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, OneAllocationFails,
                         ::testing::Values(MemoryCase{"NormalRun", {}, false}, MemoryCase{"FirstRun", {}, true},
                                           MemoryCase{"WithPage", {"--html", "WWW/hours.html"}, false},
                                           MemoryCase{"DryRun", {"--dry-run", "--html", "WWW/hours.html"}, false, true},
                                           MemoryCase{"Setup", {"--setup"}, false}),
                         CaseName{});

// --setup reads the settings file first, to offer its values: a limit at which a run reports its
// reading's lack of memory has --setup report it too, with its failure report, not the bare line.
TEST(OutOfMemorySetup, ReadingTheCurrentSettingsHasItsFailureReport) {
  if (ReservesAddressSpace) GTEST_SKIP() << "the address sanitizer reserves address space of its own";
  if (HORALUX_PROGRAM_EMULATED) GTEST_SKIP() << "the emulator reserves address space of its own";
  const MemoryCase run{"Run", {}, false};
  const MemoryCase setup{"Setup", {"--setup"}, false};
  const std::string said = "horalux: out of memory in readSettings\n";
  int compared = 0;
  for (unsigned long long kib = 2048; kib <= 64 * 1024 && compared < 8; kib += 16) {
    if (!runWithin(run, kib).errors.contains(said)) continue;
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    const auto outcome = runWithin(setup, kib);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_TRUE(outcome.errors.contains(said)) << outcome.errors;
    EXPECT_NE(outcome.output.find("\r\nOut of memory in readSettings\r\n"), std::string::npos);
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no limit made the run's reading of the settings fail";
}

INSTANTIATE_TEST_SUITE_P(Runs, OutOfMemory,
                         ::testing::Values(MemoryCase{"NormalRun", {}, false}, MemoryCase{"FirstRun", {}, true},
                                           MemoryCase{"WithPage", {"--html", "WWW/hours.html"}, false},
                                           MemoryCase{"DryRun", {"--dry-run"}, false, true}),
                         CaseName{});

}  // namespace
}  // namespace horalux::testing
