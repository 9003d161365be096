#pragma once
// The program's own walk of a host path, one part at a time from the directory it starts in (or
// "/"), so that a file is opened where the links stood when it was looked up and never where a
// link changed since points. Every link met, intermediate parts included, is read by the walk
// itself (fstatat without following, readlinkat) and put to the kernel's rule for protected
// links, whatever the host's setting for that rule says.
#include <sys/stat.h>

#include <expected>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "files/file_target.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

// The last part of a walked path: the directory that holds it, by a descriptor (O_PATH: it may
// allow searching without reading), and its name there, which is no link.
struct WalkedEntry {
  UniqueFd directory;
  std::string name;       // at most NAME_MAX bytes
  bool exists = false;    // false: the directory holds no such name
  struct stat status {};  // the entry's own status (not followed) when it exists
};

// Which file a status is of.
[[nodiscard]] inline FileIdentity identityOf(const struct stat& status) noexcept {
  return FileIdentity{status.st_dev, status.st_ino};
}

// The walk's failure: an errno, or ForeignLink for a link the rule refuses.
inline constexpr int ForeignLink = -1;

// Walks path, following every link as it stands. Fails with the errno the host gave on the way
// (ENOENT for a missing directory, ENOTDIR, EACCES, ELOOP after 40 links, ENAMETOOLONG) or
// ForeignLink; a path whose last part is a directory ("/", ".", "dir/") fails with EISDIR.
[[nodiscard]] std::expected<WalkedEntry, int> walkToEntry(std::string_view path);

// The kernel's rule for protected links: a link in a sticky directory that others may write is
// followed only when it belongs to the process's (effective) user or to the directory's owner.
[[nodiscard]] bool mayFollowLink(const struct stat& link, const struct stat& directory, uid_t user) noexcept;

// The failure of a walk: ForeignLink as "Path/File access error" with its cause, any errno
// as mapErrno makes it.
[[nodiscard]] inline RunFailure walkFailure(int error, RunFailure (*mapErrno)(int) noexcept) noexcept {
  if (error == ForeignLink) return RunFailure{FailureKind::PathFileAccessError, FailureCause::ForeignLink};
  return mapErrno(error);
}

}  // namespace horalux
