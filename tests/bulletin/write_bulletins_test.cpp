// Writing the two bulletins into a drive directory.
#include <gtest/gtest.h>

#include <cerrno>

#include "bulletin/bulletin_text.hpp"
#include "bulletin/write_bulletins.hpp"
#include "support/board.hpp"
#include "support/worked_example.hpp"

namespace horalux {
namespace {

// Gives each test a fresh board with an empty SF/DISPLAY and the worked example's tally and scale.
// The work directory named in the settings is never created, so a successful write shows that it
// is not needed.
class WriteBulletins : public ::testing::Test {
 protected:
  WriteBulletins() : tally_(testing::workedExampleTally()) {
    // Dereferenced unchecked: the worked example has calls, so there is a scale.
    scale_ = *scaleChart(tally_);
    board_.makeDirectories("SF/DISPLAY");
  }

  FileResult<void> write(const std::string& displayDirectory, const std::string& bulletinName = "HOURS") {
    const Settings settings{.boardName = "Cedar Hollow",
                            .bulletinName = bulletinName,
                            .workDirectory = "C:\\SF\\WORK",
                            .displayDirectory = displayDirectory};
    return writeBulletins(files_, settings, tally_, scale_);
  }

  // The order of these members matters: the drive is built from the board's root and the file
  // slots from the drive, and members are initialised as declared.
  testing::Board board_;
  DosDrive drive_{board_.root()};
  FileSlots files_{drive_};
  HourlyTally tally_;
  ChartScale scale_;
};

TEST_F(WriteBulletins, WritesBothFilesWhole) {
  // Former bulletins longer than the new ones leave nothing behind.
  board_.write("SF/DISPLAY/HOURS.BBS", std::string(9000, 'x'));
  board_.write("SF/DISPLAY/HOURS.CLR", std::string(9000, 'x'));

  ASSERT_TRUE(write("C:\\SF\\DISPLAY").has_value());
  EXPECT_EQ(board_.read("SF/DISPLAY/HOURS.BBS"), bulletinText(tally_, scale_, BulletinForm::Plain));
  EXPECT_EQ(board_.read("SF/DISPLAY/HOURS.CLR"), bulletinText(tally_, scale_, BulletinForm::Coloured));
  EXPECT_FALSE(files_.isOpen(1));
  // The complete list also shows that no temporary file stays behind.
  EXPECT_EQ(board_.files(), (std::vector<std::string>{"SF/DISPLAY/HOURS.BBS", "SF/DISPLAY/HOURS.CLR"}));
}

TEST_F(WriteBulletins, DirectoryEndingInSeparatorStillFindsIt) {
  // The closing separator must not be doubled or become part of the file name.
  ASSERT_TRUE(write("C:\\SF\\DISPLAY\\").has_value());
  EXPECT_TRUE(board_.exists("SF/DISPLAY/HOURS.BBS"));
  EXPECT_TRUE(board_.exists("SF/DISPLAY/HOURS.CLR"));
}

TEST_F(WriteBulletins, MissingDirectoryWritesNothing) {
  const auto written = write("c:\\sf\\nowhere");
  ASSERT_FALSE(written.has_value());
  // The failure names the file in its complete DOS form.
  EXPECT_EQ(written.error(),
            (FileFailure{{FailureKind::PathNotFound, FailureCause::Absent, ENOENT}, "C:\\SF\\NOWHERE\\HOURS.BBS"}));
  EXPECT_EQ(board_.files(), std::vector<std::string>{});
}

TEST_F(WriteBulletins, BadBulletinNameIsHandedBack) {
  // An empty name leaves only the extension, .BBS, which is refused as a file name.
  const auto written = write("C:\\SF\\DISPLAY", "");
  ASSERT_FALSE(written.has_value());
  // A name with no complete form is named as it was formed.
  EXPECT_EQ(written.error(), (FileFailure{{FailureKind::BadFileName}, "C:\\SF\\DISPLAY\\.BBS"}));
}

TEST_F(WriteBulletins, FailedColouredFileKeepsThePlainOne) {
  board_.makeDirectories("SF/DISPLAY/HOURS.CLR");  // a directory where the file should go
  const auto written = write("C:\\SF\\DISPLAY");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), (FileFailure{{FailureKind::PathFileAccessError}, "C:\\SF\\DISPLAY\\HOURS.CLR"}));
  // The plain bulletin was finished before the coloured one failed, and it is not taken back.
  EXPECT_EQ(board_.read("SF/DISPLAY/HOURS.BBS"), bulletinText(tally_, scale_, BulletinForm::Plain));
  // The slot must be free after a failure too, or a later open under number 1 would find it in
  // use.
  EXPECT_FALSE(files_.isOpen(1));
}

TEST_F(WriteBulletins, FailedPlainFileStopsBeforeTheColouredOne) {
  board_.makeDirectories("SF/DISPLAY/HOURS.BBS");
  const auto written = write("C:\\SF\\DISPLAY");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().file, "C:\\SF\\DISPLAY\\HOURS.BBS");
  // Had the coloured file been tried after the failure, it would exist here, as nothing blocks its
  // name.
  EXPECT_FALSE(board_.exists("SF/DISPLAY/HOURS.CLR"));
}

}  // namespace
}  // namespace horalux
