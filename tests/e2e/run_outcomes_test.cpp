// What each kind of run leaves behind: its report, its exit status and its files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";

class RunOutcomes : public ::testing::Test {
 protected:
  void SetUp() override {
    board.writeStandardSettings();
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").record(2, "11").bytes());
    board.write("SF/DISPLAY/HOURS.BBS", FormerBbs);
    board.write("SF/DISPLAY/HOURS.CLR", FormerClr);
  }

  void expectFormerBulletins() const {
    EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), FormerBbs);
    EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  }

  void expectNoStrayFiles() const {
    for (const auto& name : board.files()) {
      EXPECT_TRUE(name == "SF/WORK/HORALUX.CFG" || name == "SF/WORK/CALLERS.LOG" || name == "SF/DISPLAY/HOURS.BBS" ||
                  name == "SF/DISPLAY/HOURS.CLR")
          << "unexpected file " << name;
    }
  }

  Board board;
};

TEST_F(RunOutcomes, NormalRunReplacesBothBulletinsWhole) {
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.output, "");
  const auto facts = readBulletin(*board.read("SF/DISPLAY/HOURS.BBS"));
  EXPECT_EQ(facts.totalLine, "Total Callers :  2");
  EXPECT_EQ(facts.countCells[10], " 1");
  EXPECT_EQ(withoutColours(*board.read("SF/DISPLAY/HOURS.CLR")), *board.read("SF/DISPLAY/HOURS.BBS") + "\r\n");
  expectNoStrayFiles();
}

// Without a terminal the missing-log message is one line on standard output, and standard error
// names the log in its complete DOS form, for a scheduler's mail.
TEST_F(RunOutcomes, MissingLogEndsNormallyAndTouchesNoBulletin) {
  std::filesystem::remove(board.path("SF/WORK/CALLERS.LOG"));
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.output, "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory.\r\n");
  EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found\n");
  expectFormerBulletins();
}

TEST_F(RunOutcomes, MissingLogMessageShowsTheWorkDirectoryAsStored) {
  for (const auto& [workDirectory, diagnostic] :
       {std::pair{"c:\\sf\\work\\logs\\", "horalux: C:\\SF\\WORK\\LOGS\\CALLERS.LOG: Path not found\n"},
        std::pair{"D:\\SF\\WORK", "horalux: D:\\SF\\WORK\\CALLERS.LOG: Path not found\n"},
        std::pair{"C:\\SF\\NOWHERE", "horalux: C:\\SF\\NOWHERE\\CALLERS.LOG: Path not found\n"},
        std::pair{"C:\\SF\\WO?RK", "horalux: C:\\SF\\WO?RK\\callers.log: Bad file name\n"}}) {
    SCOPED_TRACE(workDirectory);
    board.writeStandardSettings("HOURS", workDirectory);
    const auto outcome = board.run();
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.output,
              "Sorry, the Callers.Log file is not in '" + std::string(workDirectory) + "' Directory.\r\n");
    EXPECT_EQ(outcome.errors, diagnostic);
    expectFormerBulletins();
  }
}

TEST_F(RunOutcomes, LogThatIsADirectoryCountsAsMissing) {
  std::filesystem::remove(board.path("SF/WORK/CALLERS.LOG"));
  board.makeDirectories("SF/WORK/CALLERS.LOG");
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\CALLERS.LOG: Path/File access error\n");
  expectFormerBulletins();
}

struct FailureCase {
  const char* name;
  std::string log;           // caller log bytes
  std::string bulletinName;  // as stored in the settings
  std::string displayDirectory;
  const char* expectedReport;      // on standard output
  const char* expectedDiagnostic;  // on standard error
};

class FailureReports : public RunOutcomes, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureReports, ReportExitStatusAndFormerFiles) {
  const FailureCase& c = GetParam();
  board.writeStandardSettings(c.bulletinName, "C:\\SF\\WORK", c.displayDirectory);
  board.write("SF/WORK/CALLERS.LOG", c.log);

  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, c.expectedReport);
  EXPECT_EQ(outcome.errors, c.expectedDiagnostic);
  expectFormerBulletins();
  expectNoStrayFiles();
}

const std::string OneCall = CallerLog().record(7, "03").bytes();
const char* const NoCallCounted = "horalux: no call was counted in C:\\SF\\WORK\\CALLERS.LOG\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureReports,
    ::testing::Values(
        FailureCase{"EmptyLog", "", "HOURS", "C:\\SF\\DISPLAY", "\r\nOverflow in scaleChart\r\n", NoCallCounted},
        FailureCase{"HeaderOnly", CallerLog().bytes(), "HOURS", "C:\\SF\\DISPLAY", "\r\nOverflow in scaleChart\r\n",
                    NoCallCounted},
        FailureCase{"OnlyHour24", CallerLog().record(3, "24").bytes(), "HOURS", "C:\\SF\\DISPLAY",
                    "\r\nOverflow in scaleChart\r\n", NoCallCounted},
        // "led at " at column 14, one column before the search begins.
        FailureCase{"MarkerAtColumn14",
                    CallerLog().line("CALLER  5").line("Logged in:   led at 09:12").line("  ---").bytes(), "HOURS",
                    "C:\\SF\\DISPLAY", "\r\nOverflow in scaleChart\r\n", NoCallCounted},
        FailureCase{"MissingDisplayDirectory", OneCall, "HOURS", "c:\\sf\\nowhere",
                    "\r\nPath not found in writeBulletins\r\n",
                    "horalux: C:\\SF\\NOWHERE\\HOURS.BBS: Path not found\n"},
        FailureCase{"OtherDrive", OneCall, "HOURS", "D:\\SF\\DISPLAY", "\r\nPath not found in writeBulletins\r\n",
                    "horalux: D:\\SF\\DISPLAY\\HOURS.BBS: Path not found\n"},
        FailureCase{"EmptyBulletinName", OneCall, "", "C:\\SF\\DISPLAY", "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\.BBS: Bad file name\n"},
        FailureCase{"NineCharacterName", OneCall, "HOURSLONG", "C:\\SF\\DISPLAY",
                    "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\HOURSLONG.BBS: Bad file name\n"},
        FailureCase{"NameWithDot", OneCall, "HO.URS", "C:\\SF\\DISPLAY", "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\HO.URS.BBS: Bad file name\n"}),
    CaseName());

TEST_F(RunOutcomes, ReadOnlyPlainBulletinIsNotReplaced) {
  ::chmod(board.path("SF/DISPLAY/HOURS.BBS").c_str(), 0444);
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath/File access error in writeBulletins\r\n");
  EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Path/File access error\n");
  expectFormerBulletins();
  expectNoStrayFiles();
}

TEST_F(RunOutcomes, ReadOnlyColourBulletinKeepsItsFormerSelfAfterTheNewPlainOne) {
  ::chmod(board.path("SF/DISPLAY/HOURS.CLR").c_str(), 0444);
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath/File access error in writeBulletins\r\n");
  EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\DISPLAY\\HOURS.CLR: Path/File access error\n");
  EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).totalLine, "Total Callers :  2");
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), FormerClr);
  expectNoStrayFiles();
}

TEST_F(RunOutcomes, BulletinPermissionsAreKept) {
  ::chmod(board.path("SF/DISPLAY/HOURS.BBS").c_str(), 0640);
  ASSERT_EQ(board.run().exitStatus, 0);
  struct stat status {};
  ASSERT_EQ(::stat(board.path("SF/DISPLAY/HOURS.BBS").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(RunOutcomes, NamesMatchWhateverTheirCaseOnDisk) {
  Board lower;
  lower.makeDirectories("sf/work");
  lower.makeDirectories("sf/Display");
  lower.write("sf/work/horalux.cfg", "Board\r\nhours\r\nc:\\sf\\work\r\nc:\\SF\\display\\\r\n");
  lower.write("sf/work/Callers.Log", CallerLog().record(9, "22").bytes());
  const auto outcome = lower.run();
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output;
  // New files take their DOS spelling in the directory found.
  EXPECT_TRUE(lower.read("sf/Display/HOURS.BBS").has_value());
  EXPECT_TRUE(lower.read("sf/Display/HOURS.CLR").has_value());
}

// A scheduler whose pipe has closed still learns the outcome from the status and standard error.
TEST_F(RunOutcomes, OutputPipeWithoutReaderEndsByTheStatus) {
  struct Case {
    const char* removed;
    int status;
    std::string errors;
  };
  for (const Case& c : {Case{"SF/WORK/CALLERS.LOG", 0, "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found\n"},
                        Case{"SF/DISPLAY", 1, "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Path not found\n"}}) {
    SCOPED_TRACE(c.removed);
    Board fresh;
    fresh.writeStandardSettings();
    fresh.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
    fresh.makeDirectories("SF/DISPLAY");
    std::filesystem::remove_all(fresh.path(c.removed));
    const auto outcome = fresh.run({.outputReaderGone = true});
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitStatus, c.status);
    EXPECT_EQ(outcome.errors, c.errors);
  }
}

TEST_F(RunOutcomes, NeverHangsWithoutInput) {
  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
  for (const bool closed : {false, true}) {
    const auto outcome = board.run({.closeInput = closed, .timeout = std::chrono::seconds(20)});
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
    // The questions stood for the settings file that could not be read.
    EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n");
    EXPECT_FALSE(board.exists("SF/WORK/HORALUX.CFG"));
  }
}

}  // namespace
}  // namespace horalux::testing
