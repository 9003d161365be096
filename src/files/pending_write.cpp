/*
 * Keeps a small fixed table of temporary file paths that a signal handler can unlink. An entry is
 * claimed through taken, filled, and only then published through armed, so a handler that sees
 * armed set also sees the whole path.
 */
#include "files/pending_write.hpp"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace horalux {

namespace {

// Fixed storage: the signal handler may neither allocate nor take locks.
struct PendingEntry {
  std::atomic<bool> taken{false};
  std::atomic<bool> armed{false};
  char path[PATH_MAX];
};

static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int EntryCount = 8;
PendingEntry entries[EntryCount];

}  // namespace

int notePendingWrite(std::string_view path) noexcept {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < EntryCount; ++i) {
    bool expected = false;
    if (!entries[i].taken.compare_exchange_strong(expected, true)) continue;
    std::memcpy(entries[i].path, path.data(), path.size());
    entries[i].path[path.size()] = '\0';
    entries[i].armed.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void forgetPendingWrite(int ticket) noexcept {
  // Also takes the -1 of a path that could not be noted, so callers need not check.
  if (ticket < 0 || ticket >= EntryCount) return;
  // Disarmed before it is given up: a new claimant must not rewrite the path of an entry still
  // armed.
  entries[ticket].armed.store(false, std::memory_order_release);
  entries[ticket].taken.store(false, std::memory_order_release);
}

void discardPendingWriteFromSignal() noexcept {
  for (PendingEntry& entry : entries) {
    if (entry.armed.load(std::memory_order_acquire)) ::unlink(entry.path);
  }
}

}  // namespace horalux
