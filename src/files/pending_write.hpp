#pragma once
// A signal that ends the process while a bulletin or the settings file is being written must not
// leave the temporary file behind.
#include <string_view>

namespace horalux {

// Removes the temporary file of the writer now open, if any. Async-signal-safe: only for signal
// handlers that are about to end the process.
void discardPendingWriteFromSignal() noexcept;

// For the writer: notes the path of a temporary file while it is being written, so that the
// signal path above can remove it. Gives a ticket for forgetPendingWrite, or -1 when the path
// cannot be noted (no free entry, or longer than the host allows).
[[nodiscard]] int notePendingWrite(std::string_view path) noexcept;
void forgetPendingWrite(int ticket) noexcept;

}  // namespace horalux
