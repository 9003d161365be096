#pragma once
// The host side of replacing a file: finding and checking the target once, the temporary file
// beside it, and making the rename durable. Every step after the first is made relative to the
// directory found then, so that a link changed meanwhile sends nothing anywhere else. One form a
// host: file_target.cpp (POSIX) and file_target_win32.cpp; the header holds no host's types.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "failure/run_failure.hpp"
#include "files/temporary_file.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

// Which file an entry is: its device and inode (POSIX), its volume's serial number and its file
// index (Windows).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Whether a writer may replace the file it found: asked as it opens and again right before its
// rename, of the very entry the rename would replace. Empty: any file may be replaced.
using ReplacementCheck = std::function<bool(const FileIdentity&)>;

// What mayReplace says of the file identity names: allowed without a check, or where the host
// could not tell which file it is; "Path/File access error" (a kept file) where the check refuses.
[[nodiscard]] inline Result<void> allowedBy(const ReplacementCheck& mayReplace,
                                            const std::optional<FileIdentity>& identity) {
  if (!mayReplace || !identity || mayReplace(*identity)) return {};
  return fail(FailureKind::PathFileAccessError, FailureCause::KeptFile);
}

struct ReplacementPlace {
  UniqueFd directory;  // the directory of the file to replace, kept open (readable where allowed)
  std::string name;    // the file's name in it, symbolic links resolved (UTF-8 on Windows)
  bool exists = false;
  // An existing file's permission bits, owner and group (mode_t, uid_t, gid_t); on Windows its
  // attributes in mode.
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

// The file a write to target replaces, found by the program's own walk (path_walk): links are
// followed as they stand. Fails as opening for writing does: "Path not found", "Path/File access
// error" (a directory, a file with no write permission bit, access refused, a link the rule for
// protected links refuses, a file that mayReplace refuses), "Permission denied" (in use by another
// program), "File not found" (an existing file that cannot be opened), "Too many files".
[[nodiscard]] Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target,
                                                          const ReplacementCheck& mayReplace = {});

// The same checks, and whether a file may be made in the target's directory, found without
// opening or creating anything: for a run that only looks (the dry run).
[[nodiscard]] Result<void> checkReplacement(const std::filesystem::path& target,
                                            const ReplacementCheck& mayReplace = {});

// A new, hidden file in the place's directory (named by temporaryName), owned and known to the
// signal path from the moment it exists: mode 0666 less the umask for a new target, the former
// file's permission bits (and owner and group where the process may set them) otherwise. "Too
// many files" when the signal path can note no more files: none is then created.
[[nodiscard]] Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place);

// Right before the rename: the entry name in directory, if there, is one mayReplace allows.
[[nodiscard]] Result<void> checkEntryBeforeRename(int directory, const std::string& name,
                                                  const ReplacementCheck& mayReplace);

// Flushes the directory's entries to disk where the host allows; failures are ignored.
void syncDirectory(int directory) noexcept;

// The file that path leads to now (links followed as a writer or reader would follow them), or
// nothing when it is not there or cannot be looked at.
[[nodiscard]] std::optional<FileIdentity> identityOfHostFile(const std::filesystem::path& path);

}  // namespace horalux
