#include "files/dos_drive.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "posix/posix_io.hpp"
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

// The host entry of directory that stands for the DOS part, if any.
std::optional<std::string> findEntry(const std::filesystem::path& directory, const std::string& part) {
  struct stat status {};
  if (::lstat((directory / part).c_str(), &status) == 0) return part;

  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(stream)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Several spellings of one name: the first in byte order, so the choice never depends on
    // the order the host lists them in.
    if (upperCaseEquals(name, part) && (!best || name < *best)) best = std::string(name);
  }
  ::closedir(stream);
  return best;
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
    auto entry = findEntry(mapped.directory, part);
    if (!entry) return fail(FailureKind::PathNotFound);
    mapped.directory /= *entry;
    if (!isDirectory(mapped.directory.c_str())) return fail(FailureKind::PathNotFound);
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
  auto entry = findEntry(mapped->directory, mapped->last);
  if (!entry) return fail(FailureKind::FileNotFound);
  return mapped->directory / *entry;
}

Result<std::filesystem::path> DosDrive::hostPathForWriting(std::string_view completeName) const {
  auto mapped = mapDirectories(root_, completeName);
  if (!mapped) return std::unexpected(mapped.error());
  if (mapped->last.empty()) return mapped->directory;
  auto entry = findEntry(mapped->directory, mapped->last);
  return mapped->directory / entry.value_or(mapped->last);
}

}  // namespace horalux
