#pragma once
// The temporary file a write goes to, owned until it is renamed over its target or removed, so
// that no way out (a failure, an exception) leaves its descriptor open or the file behind. While
// it is owned, the signal path knows it too (pending_write).
#include <string>
#include <string_view>

#include "posix/unique_fd.hpp"

namespace horalux {

class TemporaryFile {
 public:
  TemporaryFile() noexcept = default;
  // Takes the file just created as name in the directory open on directory, open on fd and noted
  // for the signal path by ticket (notePendingWrite). The directory's descriptor is borrowed: it
  // stays open while this owns the file.
  TemporaryFile(UniqueFd fd, int directory, std::string name, int ticket) noexcept;
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { remove(); }

  [[nodiscard]] int fd() const noexcept { return fd_.get(); }
  // Its name in its directory; empty once the file is renamed or removed.
  [[nodiscard]] const std::string& name() const noexcept { return name_; }

  // Writes all bytes (bytes keeps what is still to be written): 0, or the host's error code that
  // stopped it (errno on POSIX, a Windows code on Windows; a full disk for a write that took
  // nothing). The other calls' codes are the host's in the same way.
  [[nodiscard]] int writeAll(std::string_view& bytes) noexcept;
  // Flushes the file's bytes to disk: 0, or the host's error code (a file system that cannot
  // flush is no failure).
  [[nodiscard]] int flushToDisk() noexcept;
  // Ends the writing before the rename: 0, or the host's error code. On POSIX the descriptor is
  // closed (a file system may report a lost write only there); on Windows the handle stays open,
  // since the rename is made by it. The file stays owned.
  [[nodiscard]] int closeBeforeRename() noexcept;

  // Renames the file over target, a name in the same directory: 0, or the host's error code (the
  // file then stays owned). Once renamed it is the target's and no longer this owner's, and its
  // descriptor is closed.
  [[nodiscard]] int renameOver(const std::string& target) noexcept;

  // Closes the descriptor and removes the file. Never fails.
  void remove() noexcept;

 private:
  void release() noexcept;

  UniqueFd fd_;
  int directory_ = -1;
  std::string name_;
  int ticket_ = -1;  // the signal path's note of the file
};

}  // namespace horalux
