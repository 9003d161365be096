#pragma once
// The temporary file a write goes to, owned until it is renamed over its target or removed, so
// that no way out (a failure, an exception) leaves its descriptor open or the file behind. While
// it is owned, the signal path knows it too (pending_write).
#include <filesystem>
#include <string_view>

#include "posix/unique_fd.hpp"

namespace horalux {

class TemporaryFile {
 public:
  TemporaryFile() noexcept = default;
  // Takes the file just created at path, open on fd.
  TemporaryFile(UniqueFd fd, std::filesystem::path path) noexcept;
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { remove(); }

  [[nodiscard]] int fd() const noexcept { return fd_.get(); }
  // Empty once the file is renamed or removed.
  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

  // Writes all bytes (bytes keeps what is still to be written): 0, or the errno that stopped it
  // (ENOSPC for a write that took nothing).
  [[nodiscard]] int writeAll(std::string_view& bytes) noexcept;
  // Flushes the file's bytes to disk: 0, or the errno (a file system that cannot flush is no
  // failure).
  [[nodiscard]] int flushToDisk() noexcept;
  // Closes the descriptor: 0, or -1 with errno set. The file stays owned.
  [[nodiscard]] int closeDescriptor() noexcept { return fd_.close(); }

  // Renames the file over target: 0, or the errno (the file then stays owned). Once renamed it is
  // the target's and no longer this owner's.
  [[nodiscard]] int renameOver(const std::filesystem::path& target) noexcept;

  // Closes the descriptor and removes the file. Never fails.
  void remove() noexcept;

 private:
  void release() noexcept;

  UniqueFd fd_;
  std::filesystem::path path_;
  int ticket_ = -1;  // the signal path's note of the file
};

}  // namespace horalux
