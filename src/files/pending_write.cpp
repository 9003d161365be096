#include "files/pending_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "posix/ending_signals.hpp"

namespace horalux {

namespace {

// Fixed storage: the signal handler may neither allocate nor take locks.
struct PendingEntry {
  std::atomic<bool> taken{false};
  std::atomic<bool> armed{false};
  int directory = -1;
  char name[NAME_MAX + 1];
};

static_assert(std::atomic<bool>::is_always_lock_free);

PendingEntry entries[PendingWriteCount];

}  // namespace

int notePendingWrite(int directory, std::string_view name) noexcept {
  if (name.empty() || name.size() > NAME_MAX || directory < 0) return -1;
  // Blocked only while the entry changes, never across a call that may block.
  const EndingSignalsBlocked blocked;
  for (int i = 0; i < PendingWriteCount; ++i) {
    bool expected = false;
    if (!entries[i].taken.compare_exchange_strong(expected, true)) continue;
    entries[i].directory = directory;
    std::memcpy(entries[i].name, name.data(), name.size());
    entries[i].name[name.size()] = '\0';
    entries[i].armed.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void forgetPendingWrite(int ticket) noexcept {
  if (ticket < 0 || ticket >= PendingWriteCount) return;
  const EndingSignalsBlocked blocked;
  entries[ticket].armed.store(false, std::memory_order_release);
  entries[ticket].taken.store(false, std::memory_order_release);
}

void discardPendingWriteFromSignal() noexcept {
  for (PendingEntry& entry : entries) {
    if (entry.armed.load(std::memory_order_acquire)) ::unlinkat(entry.directory, entry.name, 0);
  }
}

}  // namespace horalux
