#pragma once
// The host calls that every part retries the same way.
#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace horalux {

// open(), tried again while a signal interrupts it. The descriptor, or -1 with errno set.
[[nodiscard]] int openRetrying(const char* path, int flags, mode_t mode = 0) noexcept;
// openat() the same way, path relative to the directory open on directory.
[[nodiscard]] int openAtRetrying(int directory, const char* path, int flags, mode_t mode = 0) noexcept;

// read(), tried again while a signal interrupts it: the bytes read, 0 at the end, or -1 with errno
// set (EAGAIN included, for a descriptor that has nothing for now).
[[nodiscard]] ssize_t readRetrying(int fd, void* buffer, std::size_t size) noexcept;
// pread() the same way: at offset, the descriptor's own offset left where it is.
[[nodiscard]] ssize_t preadRetrying(int fd, void* buffer, std::size_t size, off_t offset) noexcept;

// Whether fd is the process's controlling terminal (the one the screen is shown on), not merely
// some terminal: a process without one (started by setsid) may still write to a terminal.
[[nodiscard]] bool isControllingTerminal(int fd) noexcept;

// Writes bytes until none is left, trying again after a signal; bytes keeps what is still to be
// written. 0 when all is written, otherwise the errno that stopped it: ENOSPC for a write that
// took nothing, EAGAIN for a descriptor that takes no more for now.
[[nodiscard]] int writeAll(int fd, std::string_view& bytes) noexcept;

}  // namespace horalux
