#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "files/path_walk.hpp"
#include "files/pending_write.hpp"
#include "support/board.hpp"

namespace horalux {
namespace {

using testing::Board;
using Names = std::vector<std::string>;

// In capitals while the fixture makes "display" in small letters, so each open through this path
// also relies on the drive matching names without regard to case.
constexpr std::string_view Bulletin = "C:\\DISPLAY\\HOURLY.BBS";

class Writer : public ::testing::Test {
 protected:
  void SetUp() override { board.makeDirectories("display"); }

  // The display directory holds exactly these entries: no temporary file left beside them.
  void expectDisplayHolds(const Names& names) { EXPECT_EQ(board.entries("display"), names); }

  // Gives nullptr after a failed open, with the failure already recorded, so a caller has to check
  // the pointer before writing. Two files open at once need different slots.
  TextWriter* open(std::string_view name = Bulletin, int slot = 1) {
    auto writer = files.openWriter(name, slot);
    // The text after << is evaluated only when the expectation fails, so error() is not asked of a
    // successful result.
    EXPECT_TRUE(writer.has_value()) << writer.error().message();
    return writer.value_or(nullptr);
  }

  FailureKind openFailure(std::string_view name = Bulletin) {
    auto writer = files.openWriter(name);
    EXPECT_FALSE(writer.has_value());
    // An open that wrongly succeeds gives a kind that no caller here expects, so the caller's
    // comparison fails as well.
    return writer ? FailureKind::InputPastEndOfFile : writer.error().kind;
  }

  static mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    // Drops the file type bits: a plain file's 0100640 becomes 0640.
    return status.st_mode & 07777;
  }

  // The order matters: the drive is built from the board's root and the slots from the drive, and
  // destruction runs the other way round.
  Board board;
  DosDrive drive{board.root()};
  FileSlots files{drive};
};

TEST_F(Writer, ReplacesTheTargetOnlyWhenClosed) {
  board.write("display/hourly.bbs", "former bulletin\r\n");
  ::chmod((board.path("display/hourly.bbs")).c_str(), 0640);

  TextWriter* writer = open();
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->writeLine("first"));
  ASSERT_TRUE(writer->writeText("sec"));
  ASSERT_TRUE(writer->writeText(std::string(3 * TextWriter::BlockSize + 5, 'x')));
  ASSERT_TRUE(writer->writeLine(""));
  // Nothing shows before closing: the bytes go to a hidden file beside the target.
  EXPECT_EQ(board.read("display/hourly.bbs"), "former bulletin\r\n");
  EXPECT_EQ(board.entries("display").size(), 2u);
  EXPECT_EQ(writer->temporaryName().front(), '.');
  EXPECT_EQ(board.entries("display"), (Names{writer->temporaryName(), "hourly.bbs"}));

  ASSERT_TRUE(files.closeAll());
  EXPECT_EQ(board.read("display/hourly.bbs"),
            "first\r\nsec" + std::string(3 * TextWriter::BlockSize + 5, 'x') + "\r\n");
  EXPECT_EQ(modeOf(board.path("display/hourly.bbs")), 0640u);
  expectDisplayHolds({"hourly.bbs"});
  EXPECT_FALSE(files.isOpen(1));
}

TEST_F(Writer, NewFileTakesItsDosSpellingAndTheUmask) {
  // The mask belongs to the whole process, so it is put back before the assertion, which could
  // leave the test early. It covers just the open, so the mode must be settled there: 0666 without
  // 027 is 0640.
  const mode_t former = ::umask(027);
  TextWriter* writer = open();
  ::umask(former);
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->writeLine("x"));
  ASSERT_TRUE(files.closeAll());
  expectDisplayHolds({"HOURLY.BBS"});
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "x\r\n");
  EXPECT_EQ(modeOf(board.path("display/HOURLY.BBS")), 0640u);
}

TEST_F(Writer, ClosedWithoutAnyWriteLeavesAnEmptyFile) {
  board.write("display/HOURLY.BBS", "former");
  ASSERT_NE(open(), nullptr);
  ASSERT_NE(open("C:\\DISPLAY\\NEW.CLR", 2), nullptr);
  ASSERT_TRUE(files.closeAll());
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "");
  EXPECT_EQ(board.read("display/NEW.CLR"), "");
  expectDisplayHolds({"HOURLY.BBS", "NEW.CLR"});
}

TEST_F(Writer, LinkedTargetIsReplacedWhereTheLinkPoints) {
  board.write("store/real.bbs", "former");
  ASSERT_EQ(::symlink("../store/real.bbs", (board.path("display/HOURLY.BBS")).c_str()), 0);
  // This link dangles, but the directory it points into exists, so the file is created there.
  // LINKED.BBS in the next test lacks even the directory and is refused.
  ASSERT_EQ(::symlink("../store/fresh.clr", (board.path("display/HOURLY.CLR")).c_str()), 0);
  TextWriter* bbs = open();
  ASSERT_NE(bbs, nullptr);
  ASSERT_TRUE(bbs->writeText("new"));
  TextWriter* clr = open("C:\\DISPLAY\\HOURLY.CLR", 2);
  ASSERT_NE(clr, nullptr);
  ASSERT_TRUE(clr->writeText("colour"));
  ASSERT_TRUE(files.closeAll());

  // A rename onto the link's own name would have put a plain file where the link was.
  EXPECT_TRUE(std::filesystem::is_symlink(board.path("display/HOURLY.BBS")));
  EXPECT_EQ(board.read("store/real.bbs"), "new");
  EXPECT_EQ(board.read("store/fresh.clr"), "colour");
  EXPECT_EQ(board.entries("store"), (Names{"fresh.clr", "real.bbs"}));
}

TEST_F(Writer, RefusedTargetsLeaveEverythingAsItWas) {
  // No directory.
  EXPECT_EQ(openFailure("C:\\MISSING\\HOURLY.BBS"), FailureKind::PathNotFound);
  // Read-only: no write permission bit at all, whoever runs the tests.
  board.write("display/HOURLY.BBS", "former");
  ::chmod((board.path("display/HOURLY.BBS")).c_str(), 0444);
  EXPECT_EQ(openFailure(), FailureKind::PathFileAccessError);
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "former");
  // A directory where the file should be.
  board.makeDirectories("display/HOURLY.CLR");
  EXPECT_EQ(openFailure("C:\\DISPLAY\\HOURLY.CLR"), FailureKind::PathFileAccessError);
  // A link into a directory that does not exist.
  ASSERT_EQ(::symlink("../gone/x.bbs", (board.path("display/LINKED.BBS")).c_str()), 0);
  EXPECT_EQ(openFailure("C:\\DISPLAY\\LINKED.BBS"), FailureKind::PathNotFound);
  // A FIFO, and a link to one: a rename would put a plain file in its place.
  ASSERT_EQ(::mkfifo(board.path("display/PIPE.BBS").c_str(), 0666), 0);
  ASSERT_EQ(::symlink("PIPE.BBS", (board.path("display/TOPIPE.BBS")).c_str()), 0);
  EXPECT_EQ(openFailure("C:\\DISPLAY\\PIPE.BBS"), FailureKind::PathFileAccessError);
  EXPECT_EQ(openFailure("C:\\DISPLAY\\TOPIPE.BBS"), FailureKind::PathFileAccessError);
  struct stat status {};
  EXPECT_EQ(::stat(board.path("display/PIPE.BBS").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  // The five entries made above and nothing more: a refused open leaves no temporary file.
  expectDisplayHolds({"HOURLY.BBS", "HOURLY.CLR", "LINKED.BBS", "PIPE.BBS", "TOPIPE.BBS"});
  EXPECT_FALSE(files.isOpen(1));
}

TEST_F(Writer, FileHeldAsARunningProgramIsPermissionDenied) {
  std::filesystem::copy_file("/bin/sleep", board.path("display/HOLD.EXE"));
  ::chmod((board.path("display/HOLD.EXE")).c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl((board.path("display/HOLD.EXE")).c_str(), "sleep", "5", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Wait until the program runs from the file.
  bool running = false;
  // Until exec succeeds, the child's exe link still names the test program. The wait is at most
  // 200 times 10 ms, about 2 seconds, well within the 5 seconds the program sleeps.
  for (int i = 0; i < 200 && !running; ++i) {
    std::error_code error;
    // With an error code, a link that cannot be read gives an empty path instead of throwing, and
    // the loop tries again.
    running = std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", error) ==
              board.path("display/HOLD.EXE");
    if (!running) ::usleep(10000);
  }
  auto writer = files.openWriter("C:\\DISPLAY\\HOLD.EXE");
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Checked after the child is killed and reaped, so that a failure here leaves no process behind.
  ASSERT_TRUE(running);
  if (writer) GTEST_SKIP() << "this host lets a running program's file be written";
  EXPECT_EQ(writer.error().kind, FailureKind::PermissionDenied);
}

TEST_F(Writer, OwnerAndGroupOfTheFormerFileAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give files away";
  board.write("display/HOURLY.BBS", "former");
  ASSERT_EQ(::chown((board.path("display/HOURLY.BBS")).c_str(), 4321, 8765), 0);
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(files.closeAll());
  struct stat status {};
  ASSERT_EQ(::stat((board.path("display/HOURLY.BBS")).c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
}

TEST_F(Writer, DiscardingLeavesTheFormerFile) {
  board.write("display/HOURLY.BBS", "former");
  ASSERT_TRUE(open()->writeLine("never shown"));
  files.discardAll();
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "former");
  expectDisplayHolds({"HOURLY.BBS"});

  {
    // No close and no discard: the destructor alone must drop the open file.
    FileSlots abandoned(drive);
    ASSERT_TRUE(abandoned.openWriter(Bulletin).value()->writeLine("never shown"));
  }
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "former");
  expectDisplayHolds({"HOURLY.BBS"});
}

TEST_F(Writer, SignalPathRemovesTheTemporaryFile) {
  board.write("display/HOURLY.BBS", "former");
  TextWriter* writer = open();
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->writeLine("cut short"));
  ASSERT_EQ(board.entries("display").size(), 2u);
  discardPendingWriteFromSignal();
  expectDisplayHolds({"HOURLY.BBS"});
  // Had the process lived on, the close could not have put a missing file in place.
  EXPECT_FALSE(files.closeAll());
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "former");
}

// A temporary file that the signal path could not remove is never made: the writer fails as
// the slots do when none is free.
TEST_F(Writer, WriterTheSignalPathCannotNoteIsRefused) {
  for (int slot = 1; slot <= PendingWriteCount; ++slot) {
    ASSERT_NE(open("C:\\DISPLAY\\F" + std::to_string(slot) + ".BBS", slot), nullptr);
  }
  auto refused = files.openWriter("C:\\DISPLAY\\LAST.BBS", PendingWriteCount + 1);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, FailureKind::TooManyFiles);
  EXPECT_EQ(board.entries("display").size(), static_cast<std::size_t>(PendingWriteCount));
  // Every one made is known to the signal path.
  discardPendingWriteFromSignal();
  expectDisplayHolds({});
  files.discardAll();
  // Their entries free again, a writer opens.
  EXPECT_NE(open(), nullptr);
}

// The check a writer is given is asked of the entry the rename would replace, right before it:
// a file that may not be replaced, put at the target's name meanwhile, stays as it was.
TEST_F(Writer, CheckedEntryIsAskedAgainBeforeTheRename) {
  board.write("kept.log", "kept\r\n");
  board.write("display/page.html", "former page");
  struct stat kept {};
  ASSERT_EQ(::stat(board.path("kept.log").c_str(), &kept), 0);
  const ReplacementCheck mayReplace = [&](const FileIdentity& file) { return file != identityOf(kept); };

  auto writer = TextWriter::open(board.path("display/page.html"), mayReplace);
  ASSERT_TRUE(writer);
  ASSERT_TRUE((*writer)->writeText("page"));
  // The kept file's hard link takes the page's name before the rename.
  ASSERT_EQ(::link(board.path("kept.log").c_str(), board.path("display/swap").c_str()), 0);
  ASSERT_EQ(::rename(board.path("display/swap").c_str(), board.path("display/page.html").c_str()), 0);
  auto finished = (*writer)->finish();
  ASSERT_FALSE(finished);
  EXPECT_EQ(finished.error(), (RunFailure{FailureKind::PathFileAccessError, FailureCause::KeptFile}));
  EXPECT_EQ(board.read("kept.log"), "kept\r\n");
  expectDisplayHolds({"page.html"});

  // Refused as it opens, nothing is made.
  auto refused = TextWriter::open(board.path("display/page.html"), mayReplace);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().cause, FailureCause::KeptFile);
  expectDisplayHolds({"page.html"});
}

TEST_F(Writer, FailedCloseStillClosesEverySlot) {
  board.write("display/HOURLY.BBS", "former");
  TextWriter* first = open();
  TextWriter* second = open("C:\\DISPLAY\\HOURLY.CLR", 2);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->writeText("one"));
  ASSERT_TRUE(second->writeText("two"));
  // The first target turns into a directory meanwhile: it cannot be replaced.
  std::filesystem::remove(board.path("display/HOURLY.BBS"));
  // A plain file cannot be renamed over a directory, so the first slot's close fails while the
  // second can still succeed.
  board.makeDirectories("display/HOURLY.BBS");

  auto closed = files.closeAll();
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error().kind, FailureKind::PathFileAccessError);
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_FALSE(files.isOpen(2));
  EXPECT_EQ(board.read("display/HOURLY.CLR"), "two");
  expectDisplayHolds({"HOURLY.BBS", "HOURLY.CLR"});
}

// Runs body in a child whose files may not grow beyond limit bytes (writes past it fail with
// EFBIG instead of a signal) and gives its exit status.
template <class Body>
int withFileSizeLimit(rlim_t limit, Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit alike. The limit stays in the child, so the parent can go on writing
    // files of any size.
    const rlimit small{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(99);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives 100 plus its number, for example 111 for signal 11, which
  // cannot be taken for success or for one of the small codes the bodies return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(Writer, DiskFullWhileWritingClosesTheFileAtOnce) {
  const std::string former(5000, 'f');
  board.write("display/HOURLY.BBS", former);
  // Each line takes 9999 + 2 = 10001 bytes: nine make 90009 and fit, the tenth would reach 100010.
  // The loop offers up to 100 lines, so the limit is met even if some bytes wait in memory. Each
  // return code tells which check failed.
  const int status = withFileSizeLimit(100000, [&] {
    auto writer = files.openWriter(Bulletin);
    if (!writer) return 1;
    Result<void> written;
    for (int i = 0; i < 100 && written; ++i) written = (*writer)->writeLine(std::string(9999, 'n'));
    if (written || written.error().kind != FailureKind::DiskFull) return 2;
    // Closed on the spot, the slot free; later writes fail and nothing is ever put in place.
    if (files.isOpen(1)) return 3;
    // The writer is still used after its slot was freed, so the object must outlive the closing of
    // its file.
    if ((*writer)->writeLine("more")) return 4;
    // The failure was already reported by the write, so closing with no file open succeeds.
    if (!files.closeAll()) return 5;
    if (!files.openWriter("C:\\DISPLAY\\OTHER.BBS")) return 6;
    // The child leaves through _exit, which runs no destructors; without this call the temporary
    // file of OTHER.BBS would stay and spoil the parent's listing.
    files.discardAll();
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(board.read("display/HOURLY.BBS"), former);
  expectDisplayHolds({"HOURLY.BBS"});
}

TEST_F(Writer, DiskFullAtCloseLeavesTheFormerFile) {
  board.write("display/HOURLY.BBS", "former");
  const int status = withFileSizeLimit(1000, [&] {
    auto writer = files.openWriter(Bulletin);
    // The write must succeed although 5000 bytes exceed the limit of 1000: they are still held in
    // memory, and the error first appears when closing puts them out.
    if (!writer || !(*writer)->writeText(std::string(5000, 'n'))) return 1;
    auto closed = files.closeAll();
    if (closed || closed.error().kind != FailureKind::DiskFull) return 2;
    // A failed close frees the slot as well.
    return files.isOpen(1) ? 3 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(board.read("display/HOURLY.BBS"), "former");
  expectDisplayHolds({"HOURLY.BBS"});
}

}  // namespace
}  // namespace horalux
