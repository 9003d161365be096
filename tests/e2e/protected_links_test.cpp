// A link of another user in a shared directory (sticky, others may write) is never followed,
// whatever the host's own setting for protected links says: neither to the page nor to a
// bulletin, at the end of the path or on its way. Arranged as root, who can give a link to
// "nobody"; no user is added to the machine.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

constexpr uid_t Nobody = 65534;
const std::string Refusal = "Path/File access error: a link on its path belongs to another user in a shared directory";

// A directory of root's that anyone may write in, sticky, as /tmp is.
void makeSharedDirectory(const Board& board, const std::string& relative) {
  board.makeDirectories(relative);
  ASSERT_EQ(::chmod(board.path(relative).c_str(), 01777), 0);
}

// A link at relative to target, owned by owner.
void makeLink(const Board& board, const std::string& target, const std::string& relative, uid_t owner) {
  std::filesystem::create_symlink(target, board.path(relative));
  ASSERT_EQ(::lchown(board.path(relative).c_str(), owner, static_cast<gid_t>(-1)), 0);
}

class ProtectedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    if (programIsForWindows()) GTEST_SKIP() << "Windows has no sticky directories: the rule has no counterpart there";
    board.writeStandardSettings();
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
    board.write("notes.txt", "the sysop's notes\n");
    makeSharedDirectory(board, "shared");
  }

  Board board;
};

TEST_F(ProtectedLinks, PageThroughAForeignLinkIsRefused) {
  struct Case {
    std::string page;
    std::string link;    // where the foreign link stands
    std::string target;  // what it names
  };
  const Case cases[] = {
      {"shared/hours.html", "shared/hours.html", "../notes.txt"},  // the page's own name
      {"shared/www/notes.txt", "shared/www", ".."},                // a directory on its way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    makeLink(board, c.target, c.link, Nobody);
    const auto outcome = board.run({.arguments = {"--html", c.page}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors, "horalux: " + c.page + ": " + Refusal + "\n");
    EXPECT_EQ(board.read("notes.txt"), "the sysop's notes\n");
    EXPECT_EQ(board.entries(), (std::vector<std::string>{"SF", "notes.txt", "shared"}));
    // The bulletins came first, and are written.
    EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.CLR"));
    std::filesystem::remove(board.path(c.link));
  }
}

TEST_F(ProtectedLinks, LinkOfTheProcesssUserOrOfTheDirectorysOwnerIsFollowed) {
  makeLink(board, "../notes.txt", "shared/hours.html", ::geteuid());
  board.makeDirectories("private");
  makeLink(board, "../notes.txt", "private/hours.html", Nobody);  // not a shared directory
  for (const std::string page : {"shared/hours.html", "private/hours.html"}) {
    SCOPED_TRACE(page);
    board.write("notes.txt", "former\n");
    const auto outcome = board.run({.arguments = {"--html", page}});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
    EXPECT_TRUE(board.read("notes.txt")->starts_with("<!DOCTYPE html>"));
  }
}

TEST_F(ProtectedLinks, BulletinThroughAForeignLinkIsRefused) {
  // The display directory is shared; its plain bulletin a link of another user's.
  board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SHARED");
  makeLink(board, "../notes.txt", "shared/HOURS.BBS", Nobody);
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "\r\nPath/File access error in writeBulletins\r\n");
  EXPECT_EQ(outcome.errors, "horalux: C:\\SHARED\\HOURS.BBS: " + Refusal + "\n");
  EXPECT_EQ(board.read("notes.txt"), "the sysop's notes\n");
  EXPECT_EQ(board.entries("shared"), std::vector<std::string>{"HOURS.BBS"});
}

TEST_F(ProtectedLinks, CallerLogThroughAForeignLinkIsNotRead) {
  // The work directory is reached through a foreign link: the log is not opened at all.
  board.write("work/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  board.writeStandardSettings("HOURS", "C:\\SHARED\\WORK", "C:\\SF\\DISPLAY");
  makeLink(board, "../work", "shared/WORK", Nobody);
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "Sorry, the Callers.Log file is not in 'C:\\SHARED\\WORK' Directory.\r\n");
  EXPECT_EQ(outcome.errors, "horalux: C:\\SHARED\\WORK\\CALLERS.LOG: " + Refusal + "\n");
  EXPECT_FALSE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

}  // namespace
}  // namespace horalux::testing
