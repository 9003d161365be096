// posix/posix_io.hpp on Windows, over the C runtime's descriptors (0, 1 and 2 in binary mode, see
// run/win32_run_host.cpp). Paths are never opened through these narrow calls on Windows: the file
// layer opens UTF-16 names with CreateFileW.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>

#include "posix/posix_io.hpp"

namespace horalux {

int openRetrying(const char* path, int flags, mode_t mode) noexcept {
  return ::_open(path, flags | _O_BINARY | _O_NOINHERIT, static_cast<int>(mode));
}

ssize_t readRetrying(int fd, void* buffer, std::size_t size) noexcept {
  return ::_read(fd, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
}

// Windows has no controlling terminal: the console is found by its handles (console/).
bool isControllingTerminal(int) noexcept { return false; }

int writeAll(int fd, std::string_view& bytes) noexcept {
  while (!bytes.empty()) {
    const unsigned chunk = bytes.size() > INT_MAX ? INT_MAX : static_cast<unsigned>(bytes.size());
    const int written = ::_write(fd, bytes.data(), chunk);
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace horalux
