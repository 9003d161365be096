// SIGTERM and SIGINT from outside, in the middle of a long scan and while a question waits:
// the process ends promptly by that signal and leaves every file as it was. (At a terminal the
// modes coming back is shown by tests/terminal.)
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>

#include "fault_board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

using namespace std::chrono_literals;

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";

// A caller log without end: records, then a hole of a terabyte, which reads as NULs (dropped by
// the reader) and costs no disk; a signal after any delay meets a scan in full swing, however fast
// the scan has become. (Only plain files are read, so a FIFO cannot stand in for a slow log.)
void writeEndlessLog(const std::filesystem::path& path) {
  CallerLog log;
  for (int caller = 1; caller <= 200; ++caller) log.record(caller, caller % 3 ? "07" : "19");
  std::ofstream(path, std::ios::binary) << log.bytes();
  std::filesystem::resize_file(path, std::uintmax_t{1} << 40);
}

struct SignalCase {
  const char* name;
  int signal;
  bool atQuestion;
};

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, EndsPromptlyByThatSignalAndKeepsTheFiles) {
  const SignalCase& c = GetParam();
  Board board;
  board.writeStandardSettings();
  board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
  board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
  Faults faults;
  if (c.atQuestion) {
    // The settings hold too few values, and the operator has answered only the first question.
    board.write("SF/WORK/HORALUX.CFG", "Old Board\r\n");
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "01").bytes());
  } else {
    writeEndlessLog(board.path("SF/WORK/CALLERS.LOG"));
    // The third read of a board file (the settings take one or two) is noted, its file grown by
    // the bytes of /dev/null, none: the report then shows that the scan was under way.
    faults = {.nth = 3, .kinds = "read", .grow = "/dev/null"};
  }
  const auto settings = board.read("SF/WORK/HORALUX.CFG");

  const auto signalled = runWithFaults(board, faults,
                                       {.input = c.atQuestion ? std::optional<std::string>("HOURS\n") : std::nullopt,
                                        .holdInputOpen = true,
                                        .signal = c.signal,
                                        .signalDelay = 300ms});
  const RunOutcome& outcome = signalled.run;
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.signal, c.signal) << "exit " << outcome.exitStatus << ", output " << outcome.output;
  EXPECT_GE(outcome.afterSignal, 0ms);
  EXPECT_LT(outcome.afterSignal, 1000ms);
  if (!c.atQuestion) {
    EXPECT_FALSE(signalled.injected.empty()) << "the scan was not under way";
  }
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), FormerBbs);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingSignal,
                         ::testing::Values(SignalCase{"TermDuringScan", SIGTERM, false},
                                           SignalCase{"IntDuringScan", SIGINT, false},
                                           SignalCase{"TermAtQuestion", SIGTERM, true},
                                           SignalCase{"IntAtQuestion", SIGINT, true}),
                         CaseName());

// A log large enough to be scanned in pieces, read slowly (each read of it gives at most 64 KiB
// after 40 ms): when the signal comes, the workers are in the middle of their reads and the run's
// own thread waits for their pieces. It must end by the signal all the same, at once.
class EndingSignalWhileWorkersRead : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignalWhileWorkersRead, EndsPromptlyByThatSignalAndKeepsTheFiles) {
  const SignalCase& c = GetParam();
  Board board;
  board.writeStandardSettings();
  board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
  board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
  CallerLog records;
  for (int caller = 1; caller <= 500; ++caller) records.record(caller, caller % 2 ? "11" : "20");
  const std::string header = CallerLog().bytes();
  const std::string body = records.bytes().substr(header.size());
  std::string log = header;
  while (log.size() < (std::size_t{24} << 20)) log += body;
  board.write("SF/WORK/CALLERS.LOG", log);
  const auto settings = board.read("SF/WORK/HORALUX.CFG");
  const auto reads = board.path("slow-reads");

  const auto signalled =
      runWithFaults(board, {},
                    {.extraEnvironment = {"HORALUX_FAULT_SLOW_FILE=CALLERS.LOG", "HORALUX_FAULT_SLOW_BYTES=65536",
                                          "HORALUX_FAULT_SLOW_MS=40", "HORALUX_FAULT_SLOW_REPORT=" + reads.string()},
                     .holdInputOpen = true,
                     .signal = c.signal,
                     .signalDelay = 500ms});
  const RunOutcome& outcome = signalled.run;
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.signal, c.signal) << "exit " << outcome.exitStatus << ", output " << outcome.output;
  EXPECT_GE(outcome.afterSignal, 0ms);
  EXPECT_LT(outcome.afterSignal, 1000ms);
  // Reads of 40 ms one after another would be about 12 in the 500 ms: more, and the workers were
  // reading side by side when the signal came (about 50 here with 8 of them).
  std::ifstream slow(reads);
  long count = 0;
  for (std::string line; std::getline(slow, line);) ++count;
  EXPECT_GT(count, 14) << "the workers were not reading side by side";
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), FormerBbs);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  std::filesystem::remove(reads);
  EXPECT_EQ(strayFiles(board), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingSignalWhileWorkersRead,
                         ::testing::Values(SignalCase{"Term", SIGTERM, false}, SignalCase{"Int", SIGINT, false}),
                         CaseName());

}  // namespace
}  // namespace horalux::testing
