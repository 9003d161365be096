// --dry-run: the bulletin the run would write, in UTF-8 on standard output, and the run's own
// diagnostics and status, with the board's tree left exactly as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/case_name.hpp"
#include "support/worked_example.hpp"

namespace horalux::testing {
namespace {

namespace fs = std::filesystem;

// Every entry below the root with its kind, permission bits, times and bytes.
std::map<std::string, std::string> treeOf(const Board& board) {
  // Keyed by path relative to the root and sorted by the map, so two snapshots compare equal
  // whatever order the directory is walked in. Rewriting a file with its former bytes still shows,
  // through its modification time. Access times are left out, because a dry run may read the
  // board's files.
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(board.root())) {
    struct stat status {};
    // lstat describes a symbolic link itself and not what it points to. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
    std::string facts = std::to_string(status.st_mode) + ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
                        std::to_string(status.st_mtim.tv_nsec) + ' ' + std::to_string(status.st_ctim.tv_nsec);
    // Only plain files are read: opening one of the FIFOs that some cases create would block until
    // a writer came.
    if (S_ISREG(status.st_mode)) facts += ' ' + board.read(fs::relative(entry.path(), board.root())).value_or("");
    tree[fs::relative(entry.path(), board.root()).string()] = facts;
  }
  return tree;
}

// Three calls in hour 09 and one in hour 14. This is the input behind workedExampleBbs(), so a
// change to a caller or an hour here needs the same change in that expected bulletin.
const std::string WorkedExampleLog =
    CallerLog().record(21, "09").record(22, "09").record(23, "14").record(24, "09").bytes();

TEST(DryRun, PrintsInUtf8TheBulletinTheRunThenWritesAndTouchesNothing) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", WorkedExampleLog);
  board.write("SF/DISPLAY/HOURS.BBS", "former\r\n");
  // Taken after the former bulletin is in place, so a dry run that replaced or removed it would
  // show. Both spellings of the option are held against this one snapshot.
  const auto before = treeOf(board);
  for (const char* option : {"--dry-run", "-n"}) {
    SCOPED_TRACE(option);
    const auto dry = board.run({.arguments = {option}});
    EXPECT_EQ(dry.exitStatus, 0);
    EXPECT_EQ(dry.errors, "");
    EXPECT_EQ(treeOf(board), before);
    // The box and block characters as UTF-8 glyphs; CR, LF and FF as they are.
    EXPECT_TRUE(dry.output.starts_with("\f\r\n")) << dry.output;
    EXPECT_NE(dry.output.find("╔═══"), std::string::npos);
    // Turned back into code page 437, the printed text must match the expected bulletin byte for
    // byte, not just hold the right glyphs.
    EXPECT_EQ(cp437(dry.output), workedExampleBbs());
  }
  // The real run comes last because it changes the tree. It must replace the former bulletin with
  // the same bytes the dry runs printed.
  ASSERT_EQ(board.run().exitStatus, 0);
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), workedExampleBbs());
}

struct DryRunCase {
  // A name that ends in "Fifo" makes the test skip itself when the program is built for Windows,
  // so a new case that calls mkfifo needs that ending.
  const char* name;
  std::function<void(const Board&)> prepare;  // after the standard settings and the worked example's log
  int status;
  // The whole of standard error, compared exactly, line ends included.
  std::string errors;
  bool printsBulletin = false;
  bool sameErrorsAsTheRun = true;  // the run's own questions say something else
};

class DryRunOutcomes : public ::testing::TestWithParam<DryRunCase> {};

// Each outcome: nothing is touched, nothing goes to standard output, and the status and the lines
// on standard error are those of the run that follows.
TEST_P(DryRunOutcomes, AreTheRunsWithNothingTouched) {
  const DryRunCase& c = GetParam();
  // The skip stands before the board is made, so the mkfifo calls in the case's preparation are
  // not reached.
  if (programIsForWindows() && std::string_view(c.name).ends_with("Fifo")) {
    GTEST_SKIP() << "FIFOs are Linux objects: Windows has none in a directory";
  }
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", WorkedExampleLog);
  // Runs after the standard files are written because cases remove or overwrite them. An ASSERT
  // that fails inside the lambda leaves only the lambda: the test goes on, but is marked as
  // failed.
  c.prepare(board);
  const auto before = treeOf(board);
  const auto dry = board.run({.arguments = {"--dry-run"}});
  EXPECT_EQ(treeOf(board), before);
  EXPECT_EQ(dry.exitStatus, c.status);
  EXPECT_EQ(dry.errors, c.errors);
  // Only whether something was printed is checked here; the text itself is compared in the test
  // above. SuspectLog is the one case that expects a bulletin, since its warning does not stop the
  // run.
  EXPECT_EQ(!dry.output.empty(), c.printsBulletin);

  // Follows the tree comparison because a run may write bulletins. It gets no input, so where the
  // settings cannot be read its questions meet the end of input and it fails with status 1, as the
  // dry run does.
  const auto run = board.run();
  EXPECT_EQ(run.exitStatus, dry.exitStatus);
  // With no settings file, for example, the dry run says that a run would ask the questions, while
  // the run itself reports "Input past end of file".
  if (c.sameErrorsAsTheRun) {
    EXPECT_EQ(run.errors, dry.errors);
  }
}

// The expected numbers in SuspectLog follow from its log: with n bytes of records, the 1Ah byte is
// at offset n, counted from 0, and the file holds n + 5 bytes, the mark and the four letters of
// "more".
INSTANTIATE_TEST_SUITE_P(
    Cases, DryRunOutcomes,
    ::testing::Values(
        DryRunCase{"NoSettingsFile", [](const Board& b) { fs::remove(b.path("SF/WORK/HORALUX.CFG")); }, 1,
                   "horalux: C:\\SF\\WORK\\HORALUX.CFG: File not found " + hostWords(HostError::NameMissing) +
                       "\n"
                       "horalux: a run would ask the first-run questions (no settings file was written)\n",
                   false, false},
        DryRunCase{"SettingsFileThatIsAFifo",
                   [](const Board& b) {
                     // mkfifo fails on a name that exists, so the standard settings file has to go
                     // first.
                     fs::remove(b.path("SF/WORK/HORALUX.CFG"));
                     ASSERT_EQ(::mkfifo(b.path("SF/WORK/HORALUX.CFG").c_str(), 0644), 0);
                   },
                   1,
                   "horalux: C:\\SF\\WORK\\HORALUX.CFG: not a plain file\n"
                   "horalux: a run would ask the first-run questions (no settings file was written)\n",
                   false, false},
        DryRunCase{"MissingLog", [](const Board& b) { fs::remove(b.path("SF/WORK/CALLERS.LOG")); }, 0,
                   "horalux: C:\\SF\\WORK\\CALLERS.LOG: File not found " + hostWords(HostError::NameMissing) + "\n"},
        DryRunCase{
            "MissingWorkDirectory", [](const Board& b) { b.writeStandardSettings("HOURS", "C:\\NOSUCH\\WORK"); }, 1,
            "horalux: C:\\NOSUCH\\WORK\\CALLERS.LOG: Path not found " + hostWords(HostError::PathMissing) + "\n"},
        DryRunCase{"NoCallCounted", [](const Board& b) { b.write("SF/WORK/CALLERS.LOG", CallerLog().bytes()); }, 1,
                   "horalux: no call was counted in C:\\SF\\WORK\\CALLERS.LOG\n"},
        DryRunCase{"MissingDisplayDirectory",
                   [](const Board& b) { b.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\NOWHERE"); }, 1,
                   "horalux: C:\\SF\\NOWHERE\\HOURS.BBS: Path not found " + hostWords(HostError::PathMissing) + "\n"},
        DryRunCase{"ReadOnlyPlainBulletin",
                   [](const Board& b) {
                     b.write("SF/DISPLAY/HOURS.BBS", "former\r\n");
                     // Replaces all the permission bits, leaving 0400. The bulletin has to exist
                     // already, since it is its own missing write permission that is tested and
                     // not that of the directory.
                     fs::permissions(b.path("SF/DISPLAY/HOURS.BBS"), fs::perms::owner_read);
                   },
                   1, "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Path/File access error\n"},
        DryRunCase{"ReadOnlyColourBulletin",
                   [](const Board& b) {
                     // No HOURS.BBS exists here, so the error can come only from a check of the
                     // colour bulletin.
                     b.write("SF/DISPLAY/HOURS.CLR", "former\r\n");
                     fs::permissions(b.path("SF/DISPLAY/HOURS.CLR"), fs::perms::owner_read);
                   },
                   1, "horalux: C:\\SF\\DISPLAY\\HOURS.CLR: Path/File access error\n"},
        DryRunCase{"BulletinThatIsAFifo",
                   [](const Board& b) { ASSERT_EQ(::mkfifo(b.path("SF/DISPLAY/HOURS.BBS").c_str(), 0644), 0); }, 1,
                   "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Path/File access error\n"},
        DryRunCase{"SuspectLog",
                   [](const Board& b) { b.write("SF/WORK/CALLERS.LOG", WorkedExampleLog + "\x1a" + "more"); }, 0,
                   "horalux: C:\\SF\\WORK\\CALLERS.LOG: warning: a 1Ah byte at offset " +
                       std::to_string(WorkedExampleLog.size()) + " ends the data, but the file holds " +
                       std::to_string(WorkedExampleLog.size() + 5) + " bytes: the rest was not read\n",
                   true}),
    CaseName());

}  // namespace
}  // namespace horalux::testing
