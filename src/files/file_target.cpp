#include "files/file_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_errors.hpp"
#include "files/path_walk.hpp"
#include "files/pending_write.hpp"
#include "files/temporary_name.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

namespace {

// The looks that need no opening: the place, whether it exists, and whether it is a plain file
// that is not read-only and that may be replaced.
Result<ReplacementPlace> inspectReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  auto entry = walkToEntry(target.native());
  if (!entry) return std::unexpected(walkFailure(entry.error(), replacementPathFailure));

  ReplacementPlace place;
  place.name = std::move(entry->name);
  place.directory = std::move(entry->directory);
  // Read where allowed, for the stale temporary files and the directory's fsync.
  if (UniqueFd readable(openAtRetrying(place.directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); readable) {
    place.directory = std::move(readable);
  }
  if (!entry->exists) return place;

  // A file without any write permission bit is read-only, whoever runs the program. Only a plain
  // file can be replaced: a directory, a device or a FIFO would be swapped for a plain file by
  // the rename, so access to it is refused.
  const struct stat& status = entry->status;
  if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) return fail(FailureKind::PathFileAccessError);
  if (mayReplace && !mayReplace(identityOf(status))) {
    return fail(FailureKind::PathFileAccessError, FailureCause::KeptFile);
  }
  place.exists = true;
  place.mode = status.st_mode & 07777;
  place.owner = status.st_uid;
  place.group = status.st_gid;
  return place;
}

}  // namespace

Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  auto place = inspectReplacement(target, mayReplace);
  if (!place || !place->exists) return place;
  // Opened for writing without changing it, to learn whether it may be written at all.
  if (!UniqueFd(openAtRetrying(place->directory.get(), place->name.c_str(),
                               O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW))) {
    return std::unexpected(createFailure(errno));
  }
  return place;
}

Result<void> checkReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  auto place = inspectReplacement(target, mayReplace);
  if (!place) return std::unexpected(place.error());
  // The host's own permission rules for the process's effective ids, in place of the trial open
  // and the temporary file: opening a file for writing notifies whoever watches it, even unchanged.
  const int directory = place->directory.get();
  if (place->exists && ::faccessat(directory, place->name.c_str(), W_OK, AT_EACCESS) != 0) {
    return std::unexpected(createFailure(errno));
  }
  if (::faccessat(directory, ".", W_OK | X_OK, AT_EACCESS) != 0) return std::unexpected(createFailure(errno));
  return {};
}

Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place) {
  const int directory = place.directory.get();
  const mode_t mode = place.exists ? 0600 : 0666;
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    std::string name = temporaryName();
    // Noted before it is made, so that no signal finds it made but unknown; a file that cannot be
    // noted is not made.
    const int ticket = notePendingWrite(directory, name);
    if (ticket < 0) return fail(FailureKind::TooManyFiles);
    UniqueFd fd(openAtRetrying(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (!fd) {
      const int error = errno;
      forgetPendingWrite(ticket);
      if (error == EEXIST) continue;
      return std::unexpected(createFailure(error));
    }
    TemporaryFile temporary(std::move(fd), directory, std::move(name), ticket);
    if (place.exists) {
      // Owner first: changing it may clear set-id bits that the mode then restores.
      if (::fchown(temporary.fd(), place.owner, place.group) != 0) {
        (void)::fchown(temporary.fd(), static_cast<uid_t>(-1), place.group);
      }
      (void)::fchmod(temporary.fd(), place.mode);
    }
    return temporary;
  }
  return fail(FailureKind::TooManyFiles);
}

Result<void> checkEntryBeforeRename(int directory, const std::string& name, const ReplacementCheck& mayReplace) {
  if (!mayReplace) return {};
  struct stat status {};
  if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return std::unexpected(inspectFailure(errno));
  }
  if (!mayReplace(identityOf(status))) return fail(FailureKind::PathFileAccessError, FailureCause::KeptFile);
  return {};
}

void syncDirectory(int directory) noexcept {
  // A directory opened with O_PATH alone cannot be synced (EBADF): its host refused reading it.
  (void)::fsync(directory);
}

std::optional<FileIdentity> identityOfHostFile(const std::filesystem::path& path) {
  // Walked as it would be opened.
  auto entry = walkToEntry(path.native());
  if (!entry || !entry->exists) return std::nullopt;
  return identityOf(entry->status);
}

bool isHostDirectory(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace horalux
