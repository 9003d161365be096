#include "files/file_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "files/file_errors.hpp"
#include "files/temporary_name.hpp"
#include "posix/ending_signals.hpp"
#include "posix/posix_io.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

namespace {

constexpr int MaxLinkHops = 40;

// Follows symbolic links in the last component, as the host does when it opens the path.
std::filesystem::path resolveLinks(std::filesystem::path path) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::array<char, 4096> link{};
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return path;
    std::filesystem::path next(std::string(link.data(), static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

std::filesystem::path directoryOf(const std::filesystem::path& path) {
  auto parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// The looks that need no opening: the place, whether it exists, and whether it is a plain file
// that is not read-only.
Result<ReplacementPlace> inspectReplacement(const std::filesystem::path& target) {
  ReplacementPlace place;
  place.path = resolveLinks(target);

  struct stat status {};
  if (::stat(place.path.c_str(), &status) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      if (!isDirectory(directoryOf(place.path).c_str())) return fail(FailureKind::PathNotFound);
      return place;
    }
    return std::unexpected(inspectFailure(error));
  }

  // A file without any write permission bit is read-only, whoever runs the program. Only a plain
  // file can be replaced: a directory, a device or a FIFO (perhaps behind a link) would be
  // swapped for a plain file by the rename, so access to it is refused.
  if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) {
    return fail(FailureKind::PathFileAccessError);
  }
  place.exists = true;
  place.mode = status.st_mode & 07777;
  place.owner = status.st_uid;
  place.group = status.st_gid;
  return place;
}

}  // namespace

Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target) {
  auto place = inspectReplacement(target);
  if (!place || !place->exists) return place;
  // Opened for writing without changing it, to learn whether it may be written at all.
  if (!UniqueFd(openRetrying(place->path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))) {
    return std::unexpected(createFailure(errno));
  }
  return place;
}

Result<void> checkReplacement(const std::filesystem::path& target) {
  auto place = inspectReplacement(target);
  if (!place) return std::unexpected(place.error());
  // The host's own permission rules for the process's effective ids, in place of the trial open
  // and the temporary file: opening a file for writing tells whoever watches it, even unchanged.
  if (place->exists && ::faccessat(AT_FDCWD, place->path.c_str(), W_OK, AT_EACCESS) != 0) {
    return std::unexpected(createFailure(errno));
  }
  if (::faccessat(AT_FDCWD, directoryOf(place->path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return std::unexpected(createFailure(errno));
  }
  return {};
}

Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place) {
  const std::filesystem::path directory = directoryOf(place.path);
  const mode_t mode = place.exists ? 0600 : 0666;
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    std::filesystem::path path = directory / temporaryName();
    // A signal that ended the process between creating the file and noting it for the signal path
    // would leave it behind: the ending signals wait until it is owned.
    const EndingSignalsHeld held;
    UniqueFd fd(openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (!fd) {
      if (errno == EEXIST) continue;
      return std::unexpected(createFailure(errno));
    }
    TemporaryFile temporary(std::move(fd), std::move(path));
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

void syncDirectoryOf(const std::filesystem::path& path) noexcept {
  const UniqueFd directory(openRetrying(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory) (void)::fsync(directory.get());
}

}  // namespace horalux
