/*
 * Thin wrappers that repeat a system call while it fails with EINTR, so callers see only results
 * and real errors; writeAll also carries on after a partial write.
 */
#include "posix/posix_io.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace horalux {

int openRetrying(const char* path, int flags, mode_t mode) noexcept {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int openAtRetrying(int directory, const char* path, int flags, mode_t mode) noexcept {
  int fd = -1;
  do {
    fd = ::openat(directory, path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t readRetrying(int fd, void* buffer, std::size_t size) noexcept {
  ssize_t got = -1;
  do {
    got = ::read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

ssize_t preadRetrying(int fd, void* buffer, std::size_t size, off_t offset) noexcept {
  ssize_t got = -1;
  do {
    got = ::pread(fd, buffer, size, offset);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool isControllingTerminal(int fd) noexcept {
  // Fails (ENOTTY) for any other terminal, and for every descriptor of a process without one.
  return ::tcgetsid(fd) != -1;
}

// An empty view gives 0 without calling write, so even a bad descriptor goes unnoticed then.
int writeAll(int fd, std::string_view& bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A file system that takes nothing more is full.
    if (written == 0) return ENOSPC;
    // Of 10 bytes with 4 taken, the view now holds the last 6; after an error such as EAGAIN the
    // caller can pass the same view again without repeating or losing bytes.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace horalux
