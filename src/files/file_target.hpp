#pragma once
// The host side of replacing a file: checking the target, the temporary file beside it, and
// making the rename durable.
#include <cstdint>
#include <filesystem>

#include "failure/run_failure.hpp"
#include "files/temporary_file.hpp"

namespace horalux {

struct ReplacementPlace {
  std::filesystem::path path;  // the file to replace, symbolic links resolved
  bool exists = false;
  // An existing file's permission bits, owner and group (mode_t, uid_t, gid_t); on Windows its
  // attributes in mode.
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

// The file a write to target replaces: a link is followed to its final target. Fails as opening
// for writing does: "Path not found", "Path/File access error" (a directory, a file with no
// write permission bit, access refused), "Permission denied" (held by another program),
// "File not found" (an existing file that cannot be opened), "Too many files".
[[nodiscard]] Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target);

// The same checks, and whether a file may be made in the target's directory, found without
// opening or creating anything: for a run that only looks (the dry run).
[[nodiscard]] Result<void> checkReplacement(const std::filesystem::path& target);

// A new, hidden file in the place's directory (named by temporaryName), owned and known to the
// signal path from the moment it exists: mode 0666 less the umask for a new target, the former
// file's permission bits (and owner and group where the process may set them) otherwise.
[[nodiscard]] Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place);

// Flushes the directory entry of path to disk where the host allows; failures are ignored.
void syncDirectoryOf(const std::filesystem::path& path) noexcept;

}  // namespace horalux
