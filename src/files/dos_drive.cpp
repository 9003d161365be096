/*
 * Turns a complete DOS name into a host path by walking down from the drive's root one part at a
 * time. The walk over the directory parts is shared: it settles each one with findEntry and
 * checkHostDirectory and hands back the last part unresolved. Reading and writing then differ in
 * whether a missing last part is a failure. Nothing is opened for its contents or created here.
 */
#include "files/dos_drive.hpp"

#include <string>
#include <utility>
#include <vector>

#include "files/dos_drive_host.hpp"
#include "text/ascii.hpp"

namespace horalux {

void EntryChoice::consider(std::string_view name) {
  // Upper-casing keeps a name's length, so another length cannot match; once the exact spelling is
  // held, nothing may replace it.
  if (exact_ || name.size() != part_.size()) return;
  if (name == part_) {
    exact_ = true;
    best_ = std::string(name);
    return;
  }
  // Just the name is upper-cased, so the part must already be upper case. For README, both readme
  // and Readme match, and Readme is kept because R (52h) sorts before r (72h).
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (upperAscii(name[i]) != part_[i]) return;
  }
  if (!best_ || name < *best_) best_ = std::string(name);
}

namespace {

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
    mapped.directory /= hostNamePart(*entry);
    // Checked before the next lookup, so a file in a directory's place stops the walk here.
    if (auto directory = checkHostDirectory(mapped.directory); !directory) return std::unexpected(directory.error());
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
  return mapped->directory / hostNamePart(*entry);
}

Result<std::filesystem::path> DosDrive::hostPathForWriting(std::string_view completeName) const {
  auto mapped = mapDirectories(root_, completeName);
  if (!mapped) return std::unexpected(mapped.error());
  if (mapped->last.empty()) return mapped->directory;
  auto entry = findEntry(mapped->directory, mapped->last, FailureKind::FileNotFound);
  // A file not there yet is made with its DOS spelling.
  if (!entry && entry.error().kind != FailureKind::FileNotFound) return std::unexpected(entry.error());
  // An entry that exists keeps its host spelling, so writing README.TXT reaches an existing
  // readme.txt instead of making a second file.
  return mapped->directory / hostNamePart(entry.value_or(mapped->last));
}

}  // namespace horalux
