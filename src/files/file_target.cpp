#include "files/file_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_errors.hpp"
#include "files/path_walk.hpp"
#include "files/temporary_beside.hpp"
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
  if (!entry->exists) return place;

  // A file without any write permission bit is read-only, whoever runs the program. Only a plain
  // file can be replaced: a directory, a device or a FIFO would be swapped for a plain file by
  // the rename, so access to it is refused.
  const struct stat& status = entry->status;
  if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) return fail(FailureKind::PathFileAccessError);
  if (auto allowed = allowedBy(mayReplace, identityOf(status)); !allowed) return std::unexpected(allowed.error());
  place.exists = true;
  place.mode = status.st_mode & 07777;
  place.owner = status.st_uid;
  place.group = status.st_gid;
  return place;
}

// How POSIX makes a temporary file (temporary_beside.hpp): by its name in the held directory,
// openat with O_EXCL; the signal handler runs on the writer's own thread, so nothing is held.
class PosixTemporaries {
 public:
  using Entry = const char*;
  struct Guard {};

  explicit PosixTemporaries(const ReplacementPlace& place) noexcept : place_(place) {}

  [[nodiscard]] static Result<Entry> entry(const std::string& name) { return name.c_str(); }

  [[nodiscard]] Result<UniqueFd> create(Entry name) const {
    const mode_t mode = place_.exists ? 0600 : 0666;
    UniqueFd fd(openAtRetrying(place_.directory.get(), name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (!fd) return std::unexpected(createFailure(errno));
    if (place_.exists) {
      // Owner first: changing it may clear set-id bits that the mode then restores. A user who may
      // not give the owner gives the group where allowed; else the file keeps the run's own.
      [[maybe_unused]] const bool kept = ::fchown(fd.get(), place_.owner, place_.group) == 0 ||
                                         ::fchown(fd.get(), static_cast<uid_t>(-1), place_.group) == 0;
      (void)::fchmod(fd.get(), place_.mode);
    }
    return fd;
  }

 private:
  const ReplacementPlace& place_;
};

}  // namespace

Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  auto place = inspectReplacement(target, mayReplace);
  if (!place) return place;
  // Read where allowed, for the stale temporary files and the directory's fsync; the walk's
  // descriptor (O_PATH) is kept where the host refuses that.
  if (UniqueFd readable(openAtRetrying(place->directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); readable) {
    place->directory = std::move(readable);
  }
  if (!place->exists) return place;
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
  // They read the walk's descriptor of the directory as they would a readable one.
  const int directory = place->directory.get();
  if (place->exists && ::faccessat(directory, place->name.c_str(), W_OK, AT_EACCESS) != 0) {
    return std::unexpected(createFailure(errno));
  }
  if (::faccessat(directory, ".", W_OK | X_OK, AT_EACCESS) != 0) return std::unexpected(createFailure(errno));
  return {};
}

Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place) {
  return createTemporaryBy(PosixTemporaries(place), place.directory.get());
}

Result<void> checkEntryBeforeRename(int directory, const std::string& name, const ReplacementCheck& mayReplace) {
  if (!mayReplace) return {};
  struct stat status {};
  if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return std::unexpected(inspectFailure(errno));
  }
  return allowedBy(mayReplace, identityOf(status));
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

}  // namespace horalux
