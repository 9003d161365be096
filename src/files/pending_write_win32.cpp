#include <windows.h>

#include <atomic>
#include <cstring>

#include "files/pending_write.hpp"
#include "files/pending_write_win32.hpp"

namespace horalux {

namespace {

// Fixed storage, as on POSIX: the handler neither allocates nor waits for good.
struct PendingEntry {
  std::atomic<bool> taken{false};
  std::atomic<bool> armed{false};
  wchar_t path[4096];
};

constexpr int EntryCount = 8;
PendingEntry entries[EntryCount];
SRWLOCK creating = SRWLOCK_INIT;

}  // namespace

PendingWriteLock::PendingWriteLock() noexcept { ::AcquireSRWLockExclusive(&creating); }
PendingWriteLock::~PendingWriteLock() { ::ReleaseSRWLockExclusive(&creating); }

int notePendingWrite(std::wstring_view path) noexcept {
  if (path.size() >= std::size(entries[0].path)) return -1;
  for (int i = 0; i < EntryCount; ++i) {
    bool expected = false;
    if (!entries[i].taken.compare_exchange_strong(expected, true)) continue;
    std::wmemcpy(entries[i].path, path.data(), path.size());
    entries[i].path[path.size()] = L'\0';
    entries[i].armed.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

// Not used on Windows, whose names are UTF-16; kept so that the shared declaration has a body.
int notePendingWrite(std::string_view) noexcept { return -1; }

void forgetPendingWrite(int ticket) noexcept {
  if (ticket < 0 || ticket >= EntryCount) return;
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
