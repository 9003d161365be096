#pragma once
// How host error numbers become the program's fixed failure texts.
#include "failure/run_failure.hpp"

namespace horalux {

// Another program holds the file (busy, in use as a program, locked).
[[nodiscard]] bool isHeldElsewhere(int error) noexcept;
// The file system ran out of room for the bytes.
[[nodiscard]] bool isOutOfRoom(int error) noexcept;
// Access refused for a reason of permissions or the kind of file.
[[nodiscard]] bool isAccessRefused(int error) noexcept;

// A failed read or write of an open file: "Permission denied" or "Path/File access error"
// (a write that runs out of room is "Disk full").
[[nodiscard]] RunFailure readFailure(int error) noexcept;
[[nodiscard]] RunFailure writeFailure(int error) noexcept;

// A failed open of an existing file for reading.
[[nodiscard]] RunFailure openForReadingFailure(int error) noexcept;

}  // namespace horalux
