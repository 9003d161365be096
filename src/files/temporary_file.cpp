/*
 * Carries out the temporary file's steps with POSIX calls: writing and flushing use its
 * descriptor, while rename and removal go by name within the borrowed directory descriptor.
 */
#include "files/temporary_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "posix/posix_io.hpp"

namespace horalux {

int TemporaryFile::writeAll(std::string_view& bytes) noexcept { return horalux::writeAll(fd_.get(), bytes); }

int TemporaryFile::flushToDisk() noexcept {
  if (::fsync(fd_.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

int TemporaryFile::closeBeforeRename() noexcept {
  // After EINTR the descriptor is closed all the same (Linux): nothing was lost by it.
  if (fd_.close() != 0 && errno != EINTR) return errno;
  return 0;
}

int TemporaryFile::renameOver(const std::string& target) noexcept {
  if (::renameat(directory_, name_.c_str(), directory_, target.c_str()) != 0) return errno;
  // Empties the name, so the destructor's remove() finds nothing to unlink; after a failed rename
  // the name stays and the file is still removed.
  release();
  return 0;
}

void TemporaryFile::remove() noexcept {
  fd_.reset();
  if (!name_.empty()) ::unlinkat(directory_, name_.c_str(), 0);
  // Comes last, since it clears the name unlinkat needs and drops the signal path's note, which
  // has to outlast the file.
  release();
}

}  // namespace horalux
