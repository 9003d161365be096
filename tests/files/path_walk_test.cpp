// The program's own walk of a host path: where it ends, as the host would resolve the same path,
// and what it refuses.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "files/path_walk.hpp"
#include "support/board.hpp"

namespace horalux {
namespace {

namespace fs = std::filesystem;
using testing::Board;

// The directory an entry is held in, as a path.
fs::path heldDirectory(const WalkedEntry& entry) {
  return fs::read_symlink("/proc/self/fd/" + std::to_string(entry.directory.get()));
}

TEST(PathWalk, EndsWhereTheHostWould) {
  Board board;
  board.makeDirectories("a/b");
  board.write("a/b/file", "x");
  fs::create_symlink("b", board.path("a/tob"));
  fs::create_symlink("tob/file", board.path("a/tofile"));
  fs::create_symlink(board.path("a/b").string(), board.path("absolute"));
  fs::create_symlink("a/b/missing", board.path("dangling"));
  const fs::path b = fs::canonical(board.path("a/b"));
  struct Case {
    std::string path;
    fs::path directory;
    std::string name;
    bool exists;
  };
  const Case cases[] = {
      {"a/b/file", b, "file", true},          {"a/tob/file", b, "file", true},  // a link on the way
      {"a/tofile", b, "file", true},                                            // links at the end, one through another
      {"absolute/file", b, "file", true},                                       // a link to an absolute path
      {"a/tob/../b/./file", b, "file", true},                                   // ".." from where the link led
      {"a//b/new", b, "new", false},                                            // not there: its directory held
      {"dangling", b, "missing", false},                                        // a dangling link: where it points
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto entry = walkToEntry((board.root() / c.path).string());
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(heldDirectory(*entry), c.directory);
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->exists, c.exists);
  }
}

TEST(PathWalk, FailsAsTheHostWould) {
  Board board;
  board.makeDirectories("dir");
  board.write("file", "x");
  fs::create_symlink("loop", board.path("loop"));
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {"missing/x", ENOENT}, {"file/x", ENOTDIR}, {"loop", ELOOP}, {"dir/", EISDIR}, {"dir/..", EISDIR}, {"", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto entry = walkToEntry(c.path.empty() ? c.path : (board.root() / c.path).string());
    ASSERT_FALSE(entry);
    EXPECT_EQ(entry.error(), c.error);
  }
}

TEST(PathWalk, ProtectedLinksRule) {
  struct stat link {};
  struct stat directory {};
  constexpr uid_t User = 1000;
  constexpr uid_t Other = 1001;
  constexpr uid_t Owner = 1002;
  directory.st_uid = Owner;
  const struct {
    mode_t directoryMode;
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      {01777, Other, false},  // shared, sticky, someone else's: refused
      {01777, User, true},    // the process's own link
      {01777, Owner, true},   // the directory's owner's link
      {00777, Other, true},   // not sticky
      {01775, Other, true},   // others may not write
  };
  for (const auto& c : cases) {
    directory.st_mode = S_IFDIR | c.directoryMode;
    link.st_uid = c.linkOwner;
    EXPECT_EQ(mayFollowLink(link, directory, User), c.followed) << std::oct << c.directoryMode << " " << c.linkOwner;
  }
}

}  // namespace
}  // namespace horalux
