#pragma once
// A signal that ends the process while a bulletin or the settings file is being written must not
// leave the temporary file behind.

namespace horalux {

// Removes the temporary file of the writer now open, if any. Async-signal-safe: only for signal
// handlers that are about to end the process.
void discardPendingWriteFromSignal() noexcept;

}  // namespace horalux
