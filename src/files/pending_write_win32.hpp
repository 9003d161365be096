#pragma once
// The pending-write registry on Windows (pending_write_win32.cpp): each note holds the file's
// whole UTF-16 path, made through its held directory's, and the ending events' handler runs on a
// thread of its own, so noting a new file and removing the noted ones exclude each other.
namespace horalux {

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
