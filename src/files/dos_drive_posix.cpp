/*
 * Finds the host entry for one DOS part, trying the exact spelling first and listing the directory
 * for EntryChoice when that fails. Names pass between DOS and host as unchanged bytes, and host
 * errors become failures through lookupFailure.
 */
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "files/dos_drive_host.hpp"
#include "files/file_errors.hpp"
#include "posix/directory_stream.hpp"

namespace horalux {

Result<std::string> findEntry(const std::filesystem::path& directory, const std::string& part, FailureKind missing) {
  struct stat status {};
  // lstat does not follow links, so a dangling link still counts as an entry.
  if (::lstat((directory / part).c_str(), &status) == 0) return part;
  // Saved before opening the directory can overwrite errno; when the listing has no match either,
  // this first error is the one reported.
  const int exactError = errno;
  const RunFailure notFound = lookupFailure(exactError, missing);
  if (notFound.kind == FailureKind::PathFileAccessError) return std::unexpected(notFound);

  const DirectoryStream stream = openDirectory(directory.c_str());
  if (!stream) return std::unexpected(lookupFailure(errno, missing));
  EntryChoice choice(part);
  while (const dirent* entry = ::readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") choice.consider(name);
  }
  if (auto best = choice.take()) return std::move(*best);
  return std::unexpected(notFound);
}

Result<void> checkHostDirectory(const std::filesystem::path& path) {
  // Links followed: a dangling one is a directory that is not there.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::unexpected(lookupFailure(errno, FailureKind::PathNotFound));
  if (!S_ISDIR(status.st_mode)) return fail(FailureKind::PathNotFound);
  return {};
}

std::filesystem::path hostNamePart(const std::string& part) { return part; }

}  // namespace horalux
