#pragma once
// The host's side of drive C: (dos_drive_posix.cpp, dos_drive_win32.cpp) and the rule each host
// finds a part's entry by (EntryChoice, in dos_drive.cpp).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

// The entry that stands for a DOS part among a directory's names (CP437 bytes): one spelled
// exactly like the part wins; otherwise the first in byte order whose upper-cased name equals it,
// so that the choice never depends on the order the host lists them in.
class EntryChoice {
 public:
  explicit EntryChoice(std::string_view part) noexcept : part_(part) {}
  void consider(std::string_view name);
  [[nodiscard]] std::optional<std::string> take() { return std::move(best_); }

 private:
  std::string_view part_;
  bool exact_ = false;
  std::optional<std::string> best_;
};

// The host entry of directory that stands for the DOS part, its name in CP437. None is the
// failure `missing`, noted as absent only when the host said the name is not there; a directory
// that cannot be searched refuses access.
[[nodiscard]] Result<std::string> findEntry(const std::filesystem::path& directory, const std::string& part,
                                            FailureKind missing);

// A directory part, links followed: "Path not found" when it is not there or not a directory.
[[nodiscard]] Result<void> checkHostDirectory(const std::filesystem::path& path);

// A name of CP437 bytes as a host path part (on Windows converted to UTF-16, never through the
// ANSI code page).
[[nodiscard]] std::filesystem::path hostNamePart(const std::string& part);

}  // namespace horalux
