#include <gtest/gtest.h>

#include <string>

#include "files/dos_drive.hpp"
#include "files/file_errors.hpp"
#include "support/board.hpp"
#include "files/file_slots.hpp"
#include "files/file_source.hpp"

#include <cerrno>

namespace horalux {
namespace {

using testing::Board;

class Slots : public ::testing::Test {
 protected:
  Board board;
  DosDrive drive{board.root()};
  FileSlots files{drive};
};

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
  auto failure = [&](std::string_view name) {
    auto reader = files.openReader(name);
    return reader ? FailureKind::InputPastEndOfFile : reader.error().kind;
  };
  EXPECT_EQ(failure("c:\\sf\\work\\callers.log"), FailureKind::PathFileAccessError);
  EXPECT_EQ(failure("c:\\sf\\work\\none.log"), FailureKind::FileNotFound);
  EXPECT_EQ(failure("c:\\sf\\none\\x.log"), FailureKind::PathNotFound);
  EXPECT_EQ(failure("c:\\sf\\work\\x.log\\y"), FailureKind::PathNotFound);
  EXPECT_EQ(failure("e:\\x.log"), FailureKind::PathNotFound);
  EXPECT_EQ(failure("x*.log"), FailureKind::BadFileName);
  EXPECT_EQ(failure(""), FailureKind::BadFileNameOrNumber);
  EXPECT_FALSE(files.isOpen(1));
}

TEST_F(Slots, OneFileASlotAndOneWriterAName) {
  board.write("a.txt", "a");
  board.write("b.txt", "b");
  ASSERT_TRUE(files.openReader("a.txt"));
  EXPECT_EQ(files.openReader("b.txt").error().kind, FailureKind::FileAlreadyOpen);
  EXPECT_EQ(files.openWriter("b.txt").error().kind, FailureKind::FileAlreadyOpen);
  // The same file in another slot: a second reader may, a writer may not.
  ASSERT_TRUE(files.openReader("A.TXT", 2));
  EXPECT_EQ(files.openWriter("\\a.txt", 3).error().kind, FailureKind::FileAlreadyOpen);
  ASSERT_TRUE(files.openWriter("c.txt", 3));
  EXPECT_EQ(files.openWriter("C.TXT", 4).error().kind, FailureKind::FileAlreadyOpen);

  EXPECT_EQ(files.openReader("b.txt", 0).error().kind, FailureKind::BadFileNameOrNumber);
  EXPECT_EQ(files.openWriter("b.txt", FileSlots::SlotCount + 1).error().kind,
            FailureKind::BadFileNameOrNumber);

  ASSERT_TRUE(files.closeAll());
  for (int slot = 1; slot <= FileSlots::SlotCount; ++slot) EXPECT_FALSE(files.isOpen(slot));
  EXPECT_TRUE(files.openReader("b.txt"));
}

TEST(HostFileSource, ReadsTheWholeFileInBlocks) {
  Board board;
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7);
  board.write("data", bytes);
  auto source = openHostFileSource(board.path("data"));
  ASSERT_TRUE(source.has_value());
  std::string got;
  char block[4096];
  for (;;) {
    auto count = (*source)->read(block);
    ASSERT_TRUE(count.has_value());
    if (*count == 0) break;
    got.append(block, *count);
  }
  EXPECT_EQ(got, bytes);
}

TEST(HostErrors, MapOntoTheFixedTexts) {
  struct Case {
    int error;
    FailureKind opening, reading, writing;
  };
  const Case cases[] = {
      {ENOENT, FailureKind::FileNotFound, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
      {ENOTDIR, FailureKind::PathNotFound, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
      {EACCES, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
      {EROFS, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
      {EISDIR, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
      {EBUSY, FailureKind::PermissionDenied, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
      {ETXTBSY, FailureKind::PermissionDenied, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
      {EAGAIN, FailureKind::PermissionDenied, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
      {ENOSPC, FailureKind::FileNotFound, FailureKind::PathFileAccessError, FailureKind::DiskFull},
      {EFBIG, FailureKind::FileNotFound, FailureKind::PathFileAccessError, FailureKind::DiskFull},
      {EDQUOT, FailureKind::FileNotFound, FailureKind::PathFileAccessError, FailureKind::DiskFull},
      {EIO, FailureKind::FileNotFound, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(openFailure(c.error).kind, c.opening);
    EXPECT_EQ(readFailure(c.error).kind, c.reading);
    EXPECT_EQ(writeFailure(c.error).kind, c.writing);
  }
}

// Before a write: looking at the target, and creating the temporary file beside a new target
// or beside one it replaces.
TEST(HostErrors, MapOntoTheFixedTextsBeforeAWrite) {
  struct Case {
    int error;
    FailureKind inspecting, creatingNew, creatingReplacement;
  };
  const Case cases[] = {
      {ENOENT, FailureKind::TooManyFiles, FailureKind::PathNotFound, FailureKind::PathNotFound},  // a missing target: no failure to inspect
      {ENOTDIR, FailureKind::PathNotFound, FailureKind::PathNotFound, FailureKind::PathNotFound},
      {EACCES, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError, FailureKind::PathFileAccessError},
      {EBUSY, FailureKind::TooManyFiles, FailureKind::PermissionDenied, FailureKind::PermissionDenied},
      {EIO, FailureKind::TooManyFiles, FailureKind::TooManyFiles, FailureKind::FileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(inspectFailure(c.error).kind, c.inspecting);
    EXPECT_EQ(createFailure(c.error, false).kind, c.creatingNew);
    EXPECT_EQ(createFailure(c.error, true).kind, c.creatingReplacement);
  }
}

}  // namespace
}  // namespace horalux
