#include <windows.h>

#include <atomic>
#include <cstring>

#include "files/pending_write.hpp"
#include "files/pending_write_win32.hpp"
#include "win32/held_directory.hpp"

namespace horalux {

namespace {

// Fixed storage, as on POSIX: the handler neither allocates nor waits for good.
struct PendingEntry {
  std::atomic<bool> taken{false};
  std::atomic<bool> armed{false};
  wchar_t path[HeldPathMax];
};

PendingEntry entries[PendingWriteCount];
SRWLOCK creating = SRWLOCK_INIT;

}  // namespace

PendingWriteLock::PendingWriteLock() noexcept { ::AcquireSRWLockExclusive(&creating); }
PendingWriteLock::~PendingWriteLock() { ::ReleaseSRWLockExclusive(&creating); }

int notePendingWrite(int directory, std::string_view name) noexcept {
  for (int i = 0; i < PendingWriteCount; ++i) {
    bool expected = false;
    if (!entries[i].taken.compare_exchange_strong(expected, true)) continue;
    // The whole path, through the held directory's own: the handler has no time to make it.
    if (pathInHeldDirectory(directory, name, entries[i].path) == 0) {
      entries[i].taken.store(false, std::memory_order_release);
      return -1;
    }
    entries[i].armed.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void forgetPendingWrite(int ticket) noexcept {
  if (ticket < 0 || ticket >= PendingWriteCount) return;
  entries[ticket].armed.store(false, std::memory_order_release);
  entries[ticket].taken.store(false, std::memory_order_release);
}

void discardPendingWriteFromSignal() noexcept {
  // A file being made is noted within moments; a writer stuck past a tenth of a second is not
  // waited for.
  bool locked = false;
  for (int tries = 0; tries < 100 && !(locked = ::TryAcquireSRWLockExclusive(&creating)); ++tries) ::Sleep(1);
  for (PendingEntry& entry : entries) {
    // The file is open with FILE_SHARE_DELETE: it goes when its last handle is closed, at the
    // process's end at the latest.
    if (entry.armed.load(std::memory_order_acquire)) ::DeleteFileW(entry.path);
  }
  if (locked) ::ReleaseSRWLockExclusive(&creating);
}

}  // namespace horalux
