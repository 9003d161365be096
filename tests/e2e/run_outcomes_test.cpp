// What each kind of run leaves behind: its report, its exit status and its files.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"

namespace horalux::testing {
namespace {

const std::string FormerBbs = "former plain bulletin\r\n";
const std::string FormerClr = "former colour bulletin\r\n";

// A Unix socket bound at path (left in place when the descriptor closes).
void makeSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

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
  EXPECT_EQ(outcome.errors,
            "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found " + hostWords(HostError::NameMissing) + "\n");
  expectFormerBulletins();
}

// The message shows the work directory as stored. The status is 0 only when the log's directory is
// there and the log is not: a directory missing on its path (a wrong setting), a name that is no
// DOS name, or one on another drive, ends with 1.
TEST_F(RunOutcomes, MissingLogMessageShowsTheWorkDirectoryAsStored) {
  struct Case {
    const char* workDirectory;
    int status;
    std::string diagnostic;
  };
  for (const auto& [workDirectory, status, diagnostic] :
       {Case{"c:\\sf\\work\\logs\\", 1,
             "horalux: C:\\SF\\WORK\\LOGS\\CALLERS.LOG: Path not found " + hostWords(HostError::PathMissing) + "\n"},
        Case{"D:\\SF\\WORK", 1, "horalux: D:\\SF\\WORK\\CALLERS.LOG: Path not found\n"},
        Case{"C:\\SF\\NOWHERE", 1,
             "horalux: C:\\SF\\NOWHERE\\CALLERS.LOG: Path not found " + hostWords(HostError::PathMissing) + "\n"},
        Case{"C:\\SF\\WO?RK", 1, "horalux: C:\\SF\\WO?RK\\callers.log: Bad file name\n"},
        Case{"C:\\NOSUCH\\WORK", 1,
             "horalux: C:\\NOSUCH\\WORK\\CALLERS.LOG: Path not found " + hostWords(HostError::PathMissing) + "\n"},
        Case{"/srv/bbs/work", 1,
             "horalux: C:\\SRV\\BBS\\WORK\\CALLERS.LOG: Path not found " + hostWords(HostError::PathMissing) +
                 " (the settings hold "
                 "DOS names, and the "
                 "directory horalux starts in is C:\\)\n"}}) {
    SCOPED_TRACE(workDirectory);
    board.writeStandardSettings("HOURS", workDirectory);
    const auto outcome = board.run();
    EXPECT_EQ(outcome.exitStatus, status);
    EXPECT_EQ(outcome.output,
              "Sorry, the Callers.Log file is not in '" + std::string(workDirectory) + "' Directory.\r\n");
    EXPECT_EQ(outcome.errors, diagnostic);
    expectFormerBulletins();
  }
}

// A log that is there but is no plain file gives the missing-log message too, with status 1, and
// is never opened for good or read: a directory, a FIFO (whose open would wait for a writer), a
// socket, a device behind a link (/dev/zero would never end).
TEST_F(RunOutcomes, LogThatIsNoPlainFileGivesTheMessageWithStatusOne) {
  if (programIsForWindows()) GTEST_SKIP() << "FIFOs and devices are Linux objects: Windows has none in a directory";
  const auto log = board.path("SF/WORK/CALLERS.LOG");
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"directory", [&] { std::filesystem::create_directory(log); }, "Path/File access error"},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }, "not a plain file"},
      {"socket", [&] { makeSocket(log); }, "not a plain file"},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", log); }, "not a plain file"},
      {"link to a FIFO",
       [&] {
         ASSERT_EQ(::mkfifo(board.path("SF/WORK/PIPE").c_str(), 0644), 0);
         std::filesystem::create_symlink("PIPE", log);
       },
       "not a plain file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(log);
    c.make();
    const auto outcome = board.run({.timeout = std::chrono::seconds(10)});
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "Sorry, the Callers.Log file is not in 'C:\\SF\\WORK' Directory.\r\n");
    EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\CALLERS.LOG: " + std::string(c.reason) + "\n");
    expectFormerBulletins();
  }
}

// A settings file that is no plain file is one that cannot be read: the questions, which here meet
// the end of their input at once; the file is never opened for good or read.
TEST_F(RunOutcomes, SettingsFileThatIsNoPlainFileLeadsToTheQuestions) {
  if (programIsForWindows()) GTEST_SKIP() << "FIFOs and devices are Linux objects: Windows has none in a directory";
  const auto settings = board.path("SF/WORK/HORALUX.CFG");
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    std::filesystem::remove(settings);
    if (fifo) {
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", settings);
    }
    const auto outcome = board.run({.timeout = std::chrono::seconds(10)});
    ASSERT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
    EXPECT_EQ(outcome.errors,
              "horalux: C:\\SF\\WORK\\HORALUX.CFG: not a plain file\n"
              "horalux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n");
    EXPECT_EQ(std::filesystem::symlink_status(settings).type(),
              fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
    expectFormerBulletins();
  }
}

// Answers from an endless stream with no line end: the input counts as ended after 32 KiB, the
// questions end as at any end of input, and nothing is written.
TEST_F(RunOutcomes, AnswersWithoutLineEndEndTheInput) {
  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
  const auto outcome = board.run({.inputFile = "/dev/zero", .timeout = std::chrono::seconds(20)});
  ASSERT_FALSE(outcome.timedOut);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
  EXPECT_EQ(outcome.errors,
            "horalux: C:\\SF\\WORK\\HORALUX.CFG: File not found " + hostWords(HostError::NameMissing) +
                "\n"
                "horalux: standard input: an answer went on for 32 KiB without a line end, taken as the end of the "
                "input\nhoralux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n");
  EXPECT_FALSE(board.exists("SF/WORK/HORALUX.CFG"));
  expectFormerBulletins();
}

// Run as a user other than root (who reads anything), as the board's operator: a log that is
// there but cannot be read ends with status 1 and says why; one that is not there still with 0.
TEST_F(RunOutcomes, LogThatCannotBeReadEndsWithStatusOne) {
  if (programIsForWindows()) GTEST_SKIP() << "runs as another user, which wine does not allow in this prefix";
  // The board belongs to the test's user; the program's user may search and read it.
  for (const char* directory : {"", "SF", "SF/WORK", "SF/DISPLAY"}) {
    std::filesystem::permissions(board.path(directory), std::filesystem::perms(0755));
  }
  for (const char* file : {"SF/WORK/HORALUX.CFG", "SF/DISPLAY/HOURS.BBS", "SF/DISPLAY/HOURS.CLR"}) {
    std::filesystem::permissions(board.path(file), std::filesystem::perms(0644));
  }
  struct Case {
    const char* name;
    std::function<void()> make;
    int status;
    std::string diagnostic;
  };
  const auto log = board.path("SF/WORK/CALLERS.LOG");
  const Case cases[] = {
      {"not there", [&] { std::filesystem::remove(log); }, 0,
       "C:\\SF\\WORK\\CALLERS.LOG: File not found " + hostWords(HostError::NameMissing)},
      {"mode 000",
       [&] {
         board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
         std::filesystem::permissions(log, std::filesystem::perms::none);
       },
       1, "C:\\SF\\WORK\\CALLERS.LOG: Path/File access error " + hostWords(HostError::AccessDenied)},
      // Its directory may be listed but not searched.
      {"directory that cannot be searched",
       [&] {
         board.writeStandardSettings("HOURS", "C:\\LOGS");
         std::filesystem::permissions(board.path("SF/WORK/HORALUX.CFG"), std::filesystem::perms(0644));
         board.write("LOGS/CALLERS.LOG", CallerLog().record(1, "10").bytes());
         std::filesystem::permissions(board.path("LOGS"), std::filesystem::perms(0644));
       },
       1, "C:\\LOGS\\CALLERS.LOG: Path/File access error " + hostWords(HostError::AccessDenied)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const auto outcome = board.run({.asOtherUser = true});
    EXPECT_EQ(outcome.exitStatus, c.status);
    EXPECT_TRUE(outcome.output.starts_with("Sorry, the Callers.Log file is not in '")) << outcome.output;
    EXPECT_EQ(outcome.errors, "horalux: " + c.diagnostic + "\n");
    expectFormerBulletins();
  }
}

// A run killed while it wrote (SIGKILL) left its temporary file behind: the next run that writes
// in that directory removes it once it is 10 minutes old and its process is gone, and nothing else.
TEST_F(RunOutcomes, KilledRunsTemporaryFilesGoOnceStale) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string stale = ".horalux-" + std::to_string(child) + "-0123456789abcdef.tmp";
  const std::string fresh = ".horalux-" + std::to_string(child) + "-fedcba9876543210.tmp";
  const auto plant = [&](const std::string& file, std::chrono::minutes ago) {
    board.write(file, "cut short");
    const time_t when = ::time(nullptr) - std::chrono::seconds(ago).count();
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, board.path(file).c_str(), times, 0), 0);
  };
  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));  // the settings are written too
  for (const char* directory : {"SF/WORK/", "SF/DISPLAY/"}) {
    plant(directory + stale, std::chrono::minutes(11));
    plant(directory + fresh, std::chrono::minutes(9));
  }
  // The clock runs: the age is the file system's.
  const auto outcome = board.run({.input = "HOURS\nBoard\n\n\n", .fakeTime = std::nullopt});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(board.entries("SF/WORK"), (std::vector<std::string>{fresh, "CALLERS.LOG", "HORALUX.CFG"}));
  EXPECT_EQ(board.entries("SF/DISPLAY"), (std::vector<std::string>{fresh, "HOURS.BBS", "HOURS.CLR"}));
}

struct FailureCase {
  const char* name;
  std::string log;           // caller log bytes
  std::string bulletinName;  // as stored in the settings
  std::string displayDirectory;
  const char* expectedReport;      // on standard output
  std::string expectedDiagnostic;  // on standard error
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
                    "horalux: C:\\SF\\NOWHERE\\HOURS.BBS: Path not found " + hostWords(HostError::PathMissing) + "\n"},
        FailureCase{"OtherDrive", OneCall, "HOURS", "D:\\SF\\DISPLAY", "\r\nPath not found in writeBulletins\r\n",
                    "horalux: D:\\SF\\DISPLAY\\HOURS.BBS: Path not found\n"},
        FailureCase{"EmptyBulletinName", OneCall, "", "C:\\SF\\DISPLAY", "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\.BBS: Bad file name\n"},
        FailureCase{"NineCharacterName", OneCall, "HOURSLONG", "C:\\SF\\DISPLAY",
                    "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\HOURSLONG.BBS: Bad file name\n"},
        FailureCase{"NameWithDot", OneCall, "HO.URS", "C:\\SF\\DISPLAY", "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\HO.URS.BBS: Bad file name\n"},
        // A device's name would write the bulletin to the printer or into nothing.
        FailureCase{"DeviceBulletinName", OneCall, "nul", "C:\\SF\\DISPLAY", "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\DISPLAY\\nul.BBS: Bad file name\n"},
        FailureCase{"DeviceDirectory", OneCall, "HOURS", "C:\\SF\\LPT1", "\r\nBad file name in writeBulletins\r\n",
                    "horalux: C:\\SF\\LPT1\\HOURS.BBS: Bad file name\n"}),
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
  if (programIsForWindows()) GTEST_SKIP() << "permission bits: Windows keeps a file's attributes instead";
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
  for (const Case& c :
       {Case{"SF/WORK/CALLERS.LOG", 0,
             "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found " + hostWords(HostError::NameMissing) + "\n"},
        Case{"SF/DISPLAY", 1,
             "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Path not found " + hostWords(HostError::PathMissing) + "\n"}}) {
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

// The dry run's bulletin is its product: a write of it that fails is a failure, status 1 and a
// line on standard error, not a success with nothing shown.
TEST_F(RunOutcomes, DryRunWhoseBulletinCannotBeWrittenFails) {
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  const auto outcome = board.run({.arguments = {"-n"}, .outputReaderGone = true});
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.errors, "horalux: standard output: " + hostWordsAlone(HostError::ReaderGone) + "\n");
}

TEST_F(RunOutcomes, NeverHangsWithoutInput) {
  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
  for (const bool closed : {false, true}) {
    const auto outcome = board.run({.closeInput = closed, .timeout = std::chrono::seconds(20)});
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "\r\nInput past end of file in askSettings\r\n");
    // The questions stood for the settings file that could not be read: why first.
    EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\WORK\\HORALUX.CFG: File not found " +
                                  hostWords(HostError::NameMissing) +
                                  "\n"
                                  "horalux: C:\\SF\\WORK\\HORALUX.CFG: Input past end of file\n");
    EXPECT_FALSE(board.exists("SF/WORK/HORALUX.CFG"));
  }
}

}  // namespace
}  // namespace horalux::testing
