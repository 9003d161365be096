#pragma once
// A signal that ends the process while a bulletin or the settings file is being written must not
// leave the temporary file behind.
#include <string_view>

namespace horalux {

// Removes the temporary files of the writers now open, if any. Async-signal-safe: only for signal
// handlers that are about to end the process.
void discardPendingWriteFromSignal() noexcept;

// For the writer, before it creates a temporary file: notes its name in the directory open on
// directory (which stays open until the note is forgotten), so that the signal path above can
// remove it. Gives a ticket for forgetPendingWrite, or -1 when the name cannot be noted (every
// entry taken, or a name longer than NAME_MAX): the file is then not to be created. A note of a
// file not (yet, or any more) there does no harm: the names are the process's own.
[[nodiscard]] int notePendingWrite(int directory, std::string_view name) noexcept;
void forgetPendingWrite(int ticket) noexcept;

// How many temporary files can be noted at once.
inline constexpr int PendingWriteCount = 8;

}  // namespace horalux
