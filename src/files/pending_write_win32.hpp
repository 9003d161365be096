#pragma once
// The pending-write registry on Windows (pending_write_win32.cpp): paths are UTF-16, and the
// ending events' handler runs on a thread of its own, so noting a new file and removing the
// noted ones exclude each other.
#include <string_view>

namespace horalux {

// Notes the path of a temporary file being written; a ticket for forgetPendingWrite, or -1.
[[nodiscard]] int notePendingWrite(std::wstring_view path) noexcept;

// Held while a temporary file is made and noted: the handler's removal waits for it, so that no
// file is made after the handler has removed the noted ones, or left unnoted.
class PendingWriteLock {
 public:
  PendingWriteLock() noexcept;
  ~PendingWriteLock();
  PendingWriteLock(const PendingWriteLock&) = delete;
  PendingWriteLock& operator=(const PendingWriteLock&) = delete;
};

}  // namespace horalux
