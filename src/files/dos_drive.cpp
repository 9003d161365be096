#include "files/dos_drive.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_errors.hpp"
#include "posix/directory_stream.hpp"
#include "text/ascii.hpp"

namespace horalux {

namespace {

bool upperCaseEquals(std::string_view host, std::string_view dos) noexcept {
  if (host.size() != dos.size()) return false;
  for (std::size_t i = 0; i < host.size(); ++i) {
    if (upperAscii(host[i]) != dos[i]) return false;
  }
  return true;
}

// The host entry of directory that matches the DOS part. None is the failure `missing`, noted
// as absent only when the host said the exact spelling is not there (ENOENT) and no other
// spelling was found; a directory that cannot be searched refuses access.
Result<std::string> findEntry(const std::filesystem::path& directory, const std::string& part, FailureKind missing) {
  struct stat status {};
  if (::lstat((directory / part).c_str(), &status) == 0) return part;
  const int exactError = errno;
  const RunFailure notFound = lookupFailure(exactError, missing);
  if (notFound.kind == FailureKind::PathFileAccessError) return std::unexpected(notFound);

  const DirectoryStream stream = openDirectory(directory.c_str());
  if (!stream) return std::unexpected(lookupFailure(errno, missing));
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(stream.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Several spellings of one name: the first in byte order, so the choice never depends on
    // the order the host lists them in.
    if (upperCaseEquals(name, part) && (!best || name < *best)) best = std::string(name);
  }
  if (best) return std::move(*best);
  return std::unexpected(notFound);
}

// The directory parts mapped onto the host, and the last part in its DOS spelling.
struct Mapped {
  std::filesystem::path directory;
  std::string last;
};

Result<Mapped> mapDirectories(const std::filesystem::path& root, std::string_view completeName) {
  if (completeName.size() < 3 || completeName.substr(0, 3) != "C:\\") return fail(FailureKind::PathNotFound);
  std::vector<std::string> parts;
  std::string_view rest = completeName.substr(3);
  while (!rest.empty()) {
    const std::size_t separator = rest.find('\\');
    parts.emplace_back(rest.substr(0, separator));
    rest = separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
  }

  Mapped mapped{root, {}};
  if (parts.empty()) return mapped;
  mapped.last = std::move(parts.back());
  parts.pop_back();
  for (const std::string& part : parts) {
    auto entry = findEntry(mapped.directory, part, FailureKind::PathNotFound);
    if (!entry) return std::unexpected(entry.error());
    mapped.directory /= *entry;
    // Links followed: a dangling one is a directory that is not there.
    struct stat status {};
    if (::stat(mapped.directory.c_str(), &status) != 0) {
      return std::unexpected(lookupFailure(errno, FailureKind::PathNotFound));
    }
    if (!S_ISDIR(status.st_mode)) return fail(FailureKind::PathNotFound);
  }
  return mapped;
}

}  // namespace

DosDrive::DosDrive(std::filesystem::path root) : root_(std::move(root)) {}

Result<std::filesystem::path> DosDrive::hostPathForReading(std::string_view completeName) const {
  auto mapped = mapDirectories(root_, completeName);
  if (!mapped) return std::unexpected(mapped.error());
  // The drive root itself: not a file, which opening it will find.
  if (mapped->last.empty()) return mapped->directory;
  auto entry = findEntry(mapped->directory, mapped->last, FailureKind::FileNotFound);
  if (!entry) return std::unexpected(entry.error());
  return mapped->directory / *entry;
}

Result<std::filesystem::path> DosDrive::hostPathForWriting(std::string_view completeName) const {
  auto mapped = mapDirectories(root_, completeName);
  if (!mapped) return std::unexpected(mapped.error());
  if (mapped->last.empty()) return mapped->directory;
  auto entry = findEntry(mapped->directory, mapped->last, FailureKind::FileNotFound);
  // A file not there yet is made with its DOS spelling.
  if (!entry && entry.error().kind != FailureKind::FileNotFound) return std::unexpected(entry.error());
  return mapped->directory / entry.value_or(mapped->last);
}

}  // namespace horalux
