/*
 * Maps complete DOS names onto a real directory tree and checks which host path, or which failure,
 * comes back. Each test plants files, directories or links on a fresh board, then asks the drive
 * rooted there for a path to read or to write. The drive is built before the test plants anything,
 * so its answers have to reflect the tree as it stands at the time of the call. Several tests
 * plant names that differ only in case and so need a case-sensitive host file system.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "files/dos_drive.hpp"
#include "support/board.hpp"

namespace horalux {
namespace {

using testing::Board;

class DriveMapping : public ::testing::Test {
 protected:
  // Declared before drive, which takes its root from it; members are initialised in this order.
  Board board;
  DosDrive drive{board.root()};

  std::filesystem::path reading(std::string_view complete) {
    auto path = drive.hostPathForReading(complete);
    EXPECT_TRUE(path.has_value()) << complete << ": " << path.error().message();
    // The empty path lets the test go on after an unexpected failure, and the caller's comparison
    // then fails as well.
    return path.value_or("");
  }
  FailureKind readingFailure(std::string_view complete) {
    auto path = drive.hostPathForReading(complete);
    EXPECT_FALSE(path.has_value()) << *path;
    // No test here expects InputPastEndOfFile, so a name that unexpectedly resolves also fails the
    // caller's comparison.
    return path ? FailureKind::InputPastEndOfFile : path.error().kind;
  }
};

TEST_F(DriveMapping, FindsEntriesWhateverTheirCase) {
  board.write("sf/work/callers.log", "lower");
  board.write("DISPLAY/HOURLY.BBS", "upper");
  board.write("Mixed/Case.Txt", "mixed");
  EXPECT_EQ(reading("C:\\SF\\WORK\\CALLERS.LOG"), board.path("sf/work/callers.log"));
  EXPECT_EQ(reading("C:\\DISPLAY\\HOURLY.BBS"), board.path("DISPLAY/HOURLY.BBS"));
  EXPECT_EQ(reading("C:\\MIXED\\CASE.TXT"), board.path("Mixed/Case.Txt"));
}

TEST_F(DriveMapping, ExactSpellingWinsThenFirstInByteOrder) {
  board.write("dir/log", "a");
  board.write("dir/Log", "b");
  board.write("dir/lOg", "c");
  // "Log" < "lOg" < "log" in byte order.
  EXPECT_EQ(reading("C:\\DIR\\LOG"), board.path("dir/Log"));
  board.write("dir/LOG", "d");
  EXPECT_EQ(reading("C:\\DIR\\LOG"), board.path("dir/LOG"));

  // Each part is chosen on its own: an exact directory wins even when the file is elsewhere.
  board.write("sf/work/callers.log", "x");
  // The empty SF now matches exactly and is taken over sf. The search does not go back to sf when
  // WORK is not found in it, so the log that exists there stays out of reach.
  board.makeDirectories("SF");
  EXPECT_EQ(readingFailure("C:\\SF\\WORK\\CALLERS.LOG"), FailureKind::PathNotFound);
}

TEST_F(DriveMapping, UpperCasingTouchesOnlyAToZ) {
  board.write("\xe9t\xe9.txt", "x");
  // Only the t and the extension differ in case here; the E9h bytes are the same on both sides.
  EXPECT_EQ(reading("C:\\\xe9T\xe9.TXT"), board.path("\xe9t\xe9.txt"));
  // A byte of 80h or more must match as it stands.
  EXPECT_EQ(readingFailure("C:\\\xc9T\xc9.TXT"), FailureKind::FileNotFound);
}

TEST_F(DriveMapping, MissingPartsAndOtherDrives) {
  board.write("sf/work/callers.log", "x");
  board.write("plain", "a file, not a directory");
  // The last part alone not being there gives FileNotFound. A directory on the way that is not
  // there, or is a plain file, gives PathNotFound, as does a drive other than C:.
  EXPECT_EQ(readingFailure("C:\\SF\\WORK\\NOPE.LOG"), FailureKind::FileNotFound);
  EXPECT_EQ(readingFailure("C:\\SF\\NOPE\\CALLERS.LOG"), FailureKind::PathNotFound);
  EXPECT_EQ(readingFailure("C:\\PLAIN\\CALLERS.LOG"), FailureKind::PathNotFound);
  EXPECT_EQ(readingFailure("D:\\SF\\WORK\\CALLERS.LOG"), FailureKind::PathNotFound);

  // Writing may name a new file but not a new directory: NOPE is not created on the way.
  EXPECT_EQ(drive.hostPathForWriting("C:\\SF\\NOPE\\X.BBS").error().kind, FailureKind::PathNotFound);
  EXPECT_EQ(drive.hostPathForWriting("A:\\X.BBS").error().kind, FailureKind::PathNotFound);
}

// A name is absent only when the host says a part is not there: a board without a log yet.
TEST_F(DriveMapping, AbsentOnlyWhereAPartIsNotThere) {
  board.write("sf/work/callers.log", "x");
  board.write("plain", "a file, not a directory");
  // The link itself exists, but following it ends at nothing, so a name that passes through it
  // counts as absent.
  ASSERT_EQ(::symlink("nowhere", (board.path("dangling")).c_str()), 0);
  for (const auto& [name, cause] : {std::pair{"C:\\SF\\WORK\\NOPE.LOG", FailureCause::Absent},
                                    std::pair{"C:\\SF\\NOPE\\CALLERS.LOG", FailureCause::Absent},
                                    std::pair{"C:\\DANGLING\\CALLERS.LOG", FailureCause::Absent},
                                    std::pair{"C:\\PLAIN\\CALLERS.LOG", FailureCause::Unstated},
                                    std::pair{"D:\\SF\\WORK\\CALLERS.LOG", FailureCause::Unstated}}) {
    SCOPED_TRACE(name);
    auto path = drive.hostPathForReading(name);
    ASSERT_FALSE(path.has_value());
    EXPECT_EQ(path.error().cause, cause);
  }
}

TEST_F(DriveMapping, WritingKeepsAnExistingSpellingOrUsesTheDosOne) {
  board.write("sf/display/hourly.bbs", "old");
  EXPECT_EQ(drive.hostPathForWriting("C:\\SF\\DISPLAY\\HOURLY.BBS").value(), board.path("sf/display/hourly.bbs"));
  // The directories keep their host spelling and only the new last part takes the DOS one:
  // sf/display, then HOURLY.CLR.
  EXPECT_EQ(drive.hostPathForWriting("C:\\SF\\DISPLAY\\HOURLY.CLR").value(), board.path("sf/display/HOURLY.CLR"));
}

TEST_F(DriveMapping, FollowsLinksAsPlaced) {
  Board elsewhere;
  elsewhere.write("work/callers.log", "x");
  board.makeDirectories("sf");
  ASSERT_EQ(::symlink(elsewhere.root().c_str(), (board.path("sf/linked")).c_str()), 0);
  // The answer runs through the link's own name and is not resolved into the other board's root.
  EXPECT_EQ(reading("C:\\SF\\LINKED\\WORK\\CALLERS.LOG"), board.path("sf/linked/work/callers.log"));
  ASSERT_EQ(::symlink("nowhere", (board.path("sf/dangling")).c_str()), 0);
  EXPECT_EQ(readingFailure("C:\\SF\\DANGLING\\X"), FailureKind::PathNotFound);
}

}  // namespace
}  // namespace horalux
