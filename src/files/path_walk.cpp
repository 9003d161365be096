#include "files/path_walk.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <vector>

namespace horalux {

namespace {

// As many links as the kernel follows on one path.
constexpr int MaxLinks = 40;

// Pushes the parts of path onto parts, so that the first comes off first; "." and empty parts
// (two separators in a row) are skipped.
void pushParts(std::vector<std::string>& parts, std::string_view path) {
  const std::size_t before = parts.size();
  while (!path.empty()) {
    const std::size_t separator = path.find('/');
    const std::string_view part = path.substr(0, separator);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    path = separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
  }
  std::reverse(parts.begin() + static_cast<std::ptrdiff_t>(before), parts.end());
}

int openDirectoryAt(int at, const char* name) noexcept {
  int fd = -1;
  do {
    fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

bool mayFollowLink(const struct stat& link, const struct stat& directory, uid_t user) noexcept {
  if (link.st_uid == user) return true;
  if ((directory.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return link.st_uid == directory.st_uid;
}

std::expected<WalkedEntry, int> walkToEntry(std::string_view path) {
  if (path.empty()) return std::unexpected(ENOENT);
  UniqueFd directory;
  const auto at = [&] { return directory ? directory.get() : AT_FDCWD; };
  const auto restartAtRoot = [&]() -> bool {
    directory = UniqueFd(openDirectoryAt(AT_FDCWD, "/"));
    return directory.valid();
  };
  // A relative path still on its first part is opened from the starting directory.
  const auto holdStart = [&]() -> bool {
    if (!directory) directory = UniqueFd(openDirectoryAt(AT_FDCWD, "."));
    return directory.valid();
  };
  if (path.front() == '/' && !restartAtRoot()) return std::unexpected(errno);

  // A path ending in a separator names a directory: its last part is walked as one.
  const bool endsAsDirectory = path.back() == '/';
  std::vector<std::string> parts;
  pushParts(parts, path);

  int links = 0;
  std::array<char, PATH_MAX> target{};
  while (!parts.empty()) {
    std::string part = std::move(parts.back());
    parts.pop_back();
    const bool last = parts.empty() && !endsAsDirectory;

    if (part == "..") {
      UniqueFd parent(openDirectoryAt(at(), ".."));
      if (!parent) return std::unexpected(errno);
      directory = std::move(parent);
      continue;
    }

    struct stat status {};
    if (::fstatat(at(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      if (last && error == ENOENT) {
        if (!holdStart()) return std::unexpected(errno);
        return WalkedEntry{std::move(directory), std::move(part), false, {}};
      }
      return std::unexpected(error);
    }

    if (S_ISLNK(status.st_mode)) {
      if (++links > MaxLinks) return std::unexpected(ELOOP);
      struct stat holder {};
      if (::fstatat(at(), ".", &holder, 0) != 0) return std::unexpected(errno);
      if (!mayFollowLink(status, holder, ::geteuid())) return std::unexpected(ForeignLink);
      const ssize_t length = ::readlinkat(at(), part.c_str(), target.data(), target.size());
      if (length < 0) return std::unexpected(errno);
      if (static_cast<std::size_t>(length) >= target.size()) return std::unexpected(ENAMETOOLONG);
      const std::string_view destination(target.data(), static_cast<std::size_t>(length));
      if (destination.empty()) return std::unexpected(ENOENT);
      // What the link names takes its place, and is walked from the link's directory (or "/").
      if (destination.front() == '/' && !restartAtRoot()) return std::unexpected(errno);
      pushParts(parts, destination);
      // A link that names "/" or "." itself, as a last part, leaves a directory.
      if (parts.empty() && last) return std::unexpected(EISDIR);
      continue;
    }

    if (last) {
      if (!holdStart()) return std::unexpected(errno);
      return WalkedEntry{std::move(directory), std::move(part), true, status};
    }
    if (!S_ISDIR(status.st_mode)) return std::unexpected(ENOTDIR);
    UniqueFd next(openDirectoryAt(at(), part.c_str()));
    if (!next) {
      const int error = errno;
      // Swapped for a link since it was looked at: looked at again, as one more link.
      if ((error == ENOTDIR || error == ELOOP) && ++links <= MaxLinks) {
        parts.push_back(std::move(part));
        continue;
      }
      return std::unexpected(error);
    }
    directory = std::move(next);
  }
  return std::unexpected(EISDIR);
}

}  // namespace horalux
