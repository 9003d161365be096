// The writer's temporary files: owned until renamed or removed, and those a killed run left behind
// removed by a later run once they are stale, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "files/pending_write.hpp"
#include "files/stale_temporaries.hpp"
#include "files/temporary_file.hpp"
#include "files/temporary_name.hpp"
#include "support/board.hpp"

namespace horalux {
namespace {

using testing::Board;
using namespace std::chrono_literals;

// The number of a process that has ended and been reaped.
pid_t goneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::string nameOf(pid_t pid, const std::string& hex = "0123456789abcdef") {
  return ".horalux-" + std::to_string(pid) + "-" + hex + ".tmp";
}

// Sets the last change of path (not of a link's target) to age ago.
void age(const std::filesystem::path& path, std::chrono::seconds ago) {
  const auto when = std::chrono::system_clock::now() - ago;
  const timespec times[2] = {{std::chrono::system_clock::to_time_t(when), 0},
                             {std::chrono::system_clock::to_time_t(when), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(TemporaryName, NamesItsProcessAndIsKnownAgain) {
  const std::string made = temporaryName();
  EXPECT_EQ(temporaryNameProcess(made), ::getpid()) << made;
  EXPECT_NE(temporaryName(), made);
  for (const std::string& other : std::vector<std::string>{
           nameOf(12, "0123456789ABCDEF"), nameOf(12, "0123456789abcde"), nameOf(12, "0123456789abcdef0"),
           nameOf(12, "0123456789abcdeg"), nameOf(12) + ".old", nameOf(12).substr(1), ".horalux--0123456789abcdef.tmp",
           ".horalux-0-0123456789abcdef.tmp", ".horalux-+12-0123456789abcdef.tmp",
           ".horalux-99999999999999999999-0123456789abcdef.tmp", ".horalux-12-0123456789abcdef.TMP"}) {
    EXPECT_EQ(temporaryNameProcess(other), std::nullopt) << other;
  }
}

TEST(StaleTemporaries, OnlyAKilledRunsOldPlainFileGoes) {
  Board board;
  const pid_t gone = goneProcess();
  const auto old = StaleTemporaryAge + 1min;
  const auto plant = [&](const std::string& name, std::chrono::seconds ago) {
    board.write("display/" + name, "left behind");
    age(board.path("display/" + name), ago);
  };
  plant(nameOf(gone), old);                       // stale: goes
  plant(nameOf(gone, "fedcba9876543210"), 9min);  // not old enough
  plant(nameOf(::getpid()), old);                 // its process lives
  plant(nameOf(gone, "0123456789ABCDEF"), old);   // not a name the program makes
  plant("HOURS.BBS", old);
  board.makeDirectories("display/" + nameOf(gone, "1111111111111111"));
  age(board.path("display/" + nameOf(gone, "1111111111111111")), old);
  const std::string link = nameOf(gone, "2222222222222222");
  std::filesystem::create_symlink(nameOf(gone, "fedcba9876543210"), board.path("display/" + link));
  age(board.path("display/" + link), old);

  removeStaleTemporaries(board.path("display"));
  std::vector<std::string> kept = {nameOf(gone, "0123456789ABCDEF"),
                                   nameOf(gone, "1111111111111111"),
                                   link,
                                   nameOf(gone, "fedcba9876543210"),
                                   nameOf(::getpid()),
                                   "HOURS.BBS"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(board.entries("display"), kept);

  // A directory that is not there is no failure.
  removeStaleTemporaries(board.path("nowhere"));
}

TEST(TemporaryFileOwner, RemovesTheFileUnlessRenamed) {
  Board board;
  const UniqueFd root(::open(board.root().c_str(), O_RDONLY | O_DIRECTORY));
  const auto create = [&](const std::string& name) {
    const int ticket = notePendingWrite(root.get(), name);
    return TemporaryFile(UniqueFd(::openat(root.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600)), root.get(),
                         name, ticket);
  };
  {
    TemporaryFile first = create("first.tmp");
    ASSERT_GE(first.fd(), 0);
    TemporaryFile moved = std::move(first);
    EXPECT_TRUE(first.name().empty());
    EXPECT_EQ(board.entries(), std::vector<std::string>{"first.tmp"});
  }
  EXPECT_EQ(board.entries(), std::vector<std::string>{});

  {
    TemporaryFile second = create("second.tmp");
    ASSERT_EQ(second.closeBeforeRename(), 0);
    ASSERT_EQ(second.renameOver("TARGET"), 0);
    EXPECT_TRUE(second.name().empty());
    // Renamed, it is no longer the signal path's to remove either.
    discardPendingWriteFromSignal();
  }
  EXPECT_EQ(board.entries(), std::vector<std::string>{"TARGET"});

  // Until then, the signal path knows it.
  TemporaryFile third = create("third.tmp");
  discardPendingWriteFromSignal();
  EXPECT_EQ(board.entries(), std::vector<std::string>{"TARGET"});
}

}  // namespace
}  // namespace horalux
