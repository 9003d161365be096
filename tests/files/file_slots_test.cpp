/*
 * Checks file access from DOS names down to host errors. The slot tests run a FileSlots over a
 * drive rooted in a scratch Board directory, so a name such as c:\sf\work\x.log reaches the host
 * file sf/work/x.log below that root. The source tests skip names and slots and open host paths
 * directly. The error tests need no files: they pass errno values straight to the mapping
 * functions and compare the resulting failures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/dos_drive.hpp"
#include "files/file_errors.hpp"
#include "files/file_slots.hpp"
#include "files/file_source.hpp"
#include "support/board.hpp"

namespace horalux {
namespace {

using testing::Board;

// Members are built in declaration order and destroyed in reverse: the drive needs the board's
// root and the slots need the drive, so the order must stay.
class Slots : public ::testing::Test {
 protected:
  Board board;
  DosDrive drive{board.root()};
  FileSlots files{drive};
};

// No slot is given to openReader, and slot 1 is the one found open afterwards. The final CR LF
// ends the second line and starts no empty third one, so the third read fails instead of returning
// "".
TEST_F(Slots, ReaderOpensTheFileBehindTheDosName) {
  board.write("sf/work/callers.log", "first line\r\nsecond\r\n");
  auto reader = files.openReader("c:\\sf\\work\\callers.log");
  ASSERT_TRUE(reader.has_value()) << reader.error().message();
  EXPECT_TRUE(files.isOpen(1));
  EXPECT_EQ((*reader)->readLine().value(), "first line");
  EXPECT_EQ((*reader)->readLine().value(), "second");
  EXPECT_EQ((*reader)->readLine().error().kind, FailureKind::InputPastEndOfFile);
  ASSERT_TRUE(files.closeAll());
  EXPECT_FALSE(files.isOpen(1));
  // Closing with nothing open does nothing.
  EXPECT_TRUE(files.closeAll());
}

TEST_F(Slots, ReaderOpeningFailures) {
  board.write("sf/work/x.log", "");
  board.makeDirectories("sf/work/callers.log");
  // Gives the kind of a failed open. An open that succeeds yields InputPastEndOfFile, which no
  // expectation below names, so an unexpected success shows up as a mismatch.
  auto failure = [&](std::string_view name) {
    auto reader = files.openReader(name);
    return reader ? FailureKind::InputPastEndOfFile : reader.error().kind;
  };
  // The name exists but is a directory, so the failure is one of access, not FileNotFound.
  EXPECT_EQ(failure("c:\\sf\\work\\callers.log"), FailureKind::PathFileAccessError);
  EXPECT_EQ(failure("c:\\sf\\work\\none.log"), FailureKind::FileNotFound);
  EXPECT_EQ(failure("c:\\sf\\none\\x.log"), FailureKind::PathNotFound);
  // Here x.log is a plain file standing where a directory is needed, which counts as a missing
  // path, not a missing file.
  EXPECT_EQ(failure("c:\\sf\\work\\x.log\\y"), FailureKind::PathNotFound);
  EXPECT_EQ(failure("e:\\x.log"), FailureKind::PathNotFound);
  EXPECT_EQ(failure("x*.log"), FailureKind::BadFileName);
  EXPECT_EQ(failure(""), FailureKind::BadFileNameOrNumber);
  // Each call above used the default slot. A failed open must leave it free, or the next call
  // would have reported FileAlreadyOpen.
  EXPECT_FALSE(files.isOpen(1));
}

TEST_F(Slots, OneFileASlotAndOneWriterAName) {
  board.write("a.txt", "a");
  board.write("b.txt", "b");
  ASSERT_TRUE(files.openReader("a.txt"));
  // b.txt is open nowhere, so these two refusals come from slot 1 being taken, not from the name.
  EXPECT_EQ(files.openReader("b.txt").error().kind, FailureKind::FileAlreadyOpen);
  EXPECT_EQ(files.openWriter("b.txt").error().kind, FailureKind::FileAlreadyOpen);
  // The same file in another slot: a second reader may, a writer may not.
  ASSERT_TRUE(files.openReader("A.TXT", 2));
  // "\a.txt" and "A.TXT" share the complete form C:\A.TXT, so a different spelling does not get
  // round the rule. The refusal also leaves slot 3 free for the next open.
  EXPECT_EQ(files.openWriter("\\a.txt", 3).error().kind, FailureKind::FileAlreadyOpen);
  ASSERT_TRUE(files.openWriter("c.txt", 3));
  EXPECT_EQ(files.openWriter("C.TXT", 4).error().kind, FailureKind::FileAlreadyOpen);

  // Slots run from 1 to SlotCount; these two calls try the number just outside each end.
  EXPECT_EQ(files.openReader("b.txt", 0).error().kind, FailureKind::BadFileNameOrNumber);
  EXPECT_EQ(files.openWriter("b.txt", FileSlots::SlotCount + 1).error().kind, FailureKind::BadFileNameOrNumber);

  ASSERT_TRUE(files.closeAll());
  for (int slot = 1; slot <= FileSlots::SlotCount; ++slot) EXPECT_FALSE(files.isOpen(slot));
  EXPECT_TRUE(files.openReader("b.txt"));
}

TEST(HostFileSource, ReadsTheWholeFileInBlocks) {
  Board board;
  std::string bytes;
  // Since 7 and 256 share no factor, each run of 256 bytes holds every byte value once, including
  // NUL, CR, LF and 1Ah. A source that translated text or stopped at a special byte would fail the
  // comparison.
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7);
  board.write("data", bytes);
  auto source = openHostFileSource(board.path("data"));
  ASSERT_TRUE(source.has_value());
  std::string got;
  char block[4096];
  for (;;) {
    auto count = (*source)->read(block);
    ASSERT_TRUE(count.has_value());
    // A count of zero is the end of the file; a read error arrives as a missing value and ends the
    // test one line earlier. 100000 bytes are 24 full blocks and 1696 more, so the last data need
    // not fill the buffer.
    if (*count == 0) break;
    got.append(block, *count);
  }
  EXPECT_EQ(got, bytes);
}

// Only a plain file is opened and read: a FIFO (whose open would wait for a writer) or a device,
// also behind a link, is refused as a directory is, and noted as not a plain file.
TEST(HostFileSource, OpensOnlyPlainFiles) {
  Board board;
  board.makeDirectories("directory");
  ASSERT_EQ(::mkfifo(board.path("fifo").c_str(), 0644), 0);
  // The relative target is resolved from the link's own directory, so it names the FIFO made
  // above.
  std::filesystem::create_symlink("fifo", board.path("linked fifo"));
  std::filesystem::create_symlink("/dev/zero", board.path("device"));
  struct Case {
    const char* name;
    RunFailure failure;
  };
  for (const Case& c : {Case{"directory", {FailureKind::PathFileAccessError}},
                        Case{"fifo", {FailureKind::PathFileAccessError, FailureCause::NotPlainFile}},
                        Case{"linked fifo", {FailureKind::PathFileAccessError, FailureCause::NotPlainFile}},
                        Case{"device", {FailureKind::PathFileAccessError, FailureCause::NotPlainFile}},
                        Case{"missing", {FailureKind::FileNotFound, FailureCause::Absent, ENOENT}}}) {
    SCOPED_TRACE(c.name);
    auto source = openHostFileSource(board.path(c.name));
    ASSERT_FALSE(source.has_value());
    // The whole failure is compared, not just its kind: the directory and the FIFO share a kind
    // and differ only in the cause.
    EXPECT_EQ(source.error(), c.failure);
  }
  // A stated cause supplies the words; without one the kind's fixed text is used. The inner
  // parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ((RunFailure{FailureKind::PathFileAccessError, FailureCause::NotPlainFile}.reason()), "not a plain file");
  EXPECT_EQ((RunFailure{FailureKind::PathFileAccessError}.reason()), "Path/File access error");
}

// Only ENOENT makes a file or directory absent; a directory that cannot be searched hides what
// it holds. Each failure keeps the host's number, whose words the diagnostic gives.
TEST(HostErrors, OnlyEnoentIsAbsence) {
  using enum FailureKind;
  EXPECT_EQ(openFailure(ENOENT), (RunFailure{FileNotFound, FailureCause::Absent, ENOENT}));
  // The kind is FileNotFound here too, as for ENOENT, so the kind alone does not prove absence;
  // the cause must be looked at.
  EXPECT_EQ(openFailure(EMFILE), (RunFailure{FileNotFound, FailureCause::Unstated, EMFILE}));
  EXPECT_EQ(openFailure(EIO), (RunFailure{FileNotFound, FailureCause::IoError, EIO}));
  EXPECT_EQ(openFailure(EIO).reason(), "I/O error");
  // The second argument is the kind for errors that have none of their own. ENOENT and EIO take
  // it, while EACCES and ENOTDIR override it: given FileNotFound, they yield PathFileAccessError
  // and PathNotFound.
  EXPECT_EQ(lookupFailure(ENOENT, PathNotFound), (RunFailure{PathNotFound, FailureCause::Absent, ENOENT}));
  EXPECT_EQ(lookupFailure(EACCES, FileNotFound), (RunFailure{PathFileAccessError, FailureCause::Unstated, EACCES}));
  EXPECT_EQ(lookupFailure(ENOTDIR, FileNotFound), (RunFailure{PathNotFound, FailureCause::Unstated, ENOTDIR}));
  EXPECT_EQ(lookupFailure(EIO, PathNotFound), (RunFailure{PathNotFound, FailureCause::IoError, EIO}));
  EXPECT_EQ(createFailure(ENAMETOOLONG), (RunFailure{TooManyFiles, FailureCause::Unstated, ENAMETOOLONG}));
  EXPECT_EQ(writeFailure(ENOSPC), (RunFailure{DiskFull, FailureCause::Unstated, ENOSPC}));
  EXPECT_EQ(openFailure(EACCES).hostWords(), "Permission denied");
  EXPECT_EQ(RunFailure{PathNotFound}.hostWords(), "");
}

// Every errno the file layer meets, through each of its mappings: opening an existing file,
// reading, writing, looking at a target before a write (a missing one is no failure there), and
// opening for writing (the trial open of a target, the temporary file beside it), which never
// finds a file missing.
TEST(HostErrors, MapOntoTheFixedTexts) {
  using enum FailureKind;
  struct Case {
    int error;
    // The rows below are filled by position, so this order must match their columns.
    FailureKind opening, reading, writing, inspecting, creating;
  };
  // The last three rows show what errors without a special meaning become: FileNotFound on
  // opening, PathFileAccessError on reading or writing, TooManyFiles on inspecting or creating. A
  // full disk, ENOSPC, differs from them only when writing, where it is DiskFull.
  const Case cases[] = {
      {ENOENT, FileNotFound, PathFileAccessError, PathFileAccessError, TooManyFiles, PathNotFound},
      {ENOTDIR, PathNotFound, PathFileAccessError, PathFileAccessError, PathNotFound, PathNotFound},
      {EACCES, PathFileAccessError, PathFileAccessError, PathFileAccessError, PathFileAccessError, PathFileAccessError},
      {EROFS, PathFileAccessError, PathFileAccessError, PathFileAccessError, PathFileAccessError, PathFileAccessError},
      {EISDIR, PathFileAccessError, PathFileAccessError, PathFileAccessError, PathFileAccessError, PathFileAccessError},
      {EBUSY, PermissionDenied, PermissionDenied, PermissionDenied, TooManyFiles, PermissionDenied},
      {ETXTBSY, PermissionDenied, PermissionDenied, PermissionDenied, TooManyFiles, PermissionDenied},
      {EAGAIN, PermissionDenied, PermissionDenied, PermissionDenied, TooManyFiles, PermissionDenied},
      {ENOSPC, FileNotFound, PathFileAccessError, DiskFull, TooManyFiles, TooManyFiles},
      {EFBIG, FileNotFound, PathFileAccessError, DiskFull, TooManyFiles, TooManyFiles},
      {EDQUOT, FileNotFound, PathFileAccessError, DiskFull, TooManyFiles, TooManyFiles},
      {EMFILE, FileNotFound, PathFileAccessError, PathFileAccessError, TooManyFiles, TooManyFiles},
      {ENXIO, FileNotFound, PathFileAccessError, PathFileAccessError, TooManyFiles, TooManyFiles},
      {EIO, FileNotFound, PathFileAccessError, PathFileAccessError, TooManyFiles, TooManyFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(openFailure(c.error).kind, c.opening);
    EXPECT_EQ(readFailure(c.error).kind, c.reading);
    EXPECT_EQ(writeFailure(c.error).kind, c.writing);
    EXPECT_EQ(inspectFailure(c.error).kind, c.inspecting);
    EXPECT_EQ(createFailure(c.error).kind, c.creating);
  }
}

}  // namespace
}  // namespace horalux
