#pragma once
// The names of the program's temporary files, ".horalux-<pid>-<16 hex digits>.tmp": made by the
// writer, and recognised again when a killed run left one behind.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace horalux {

// A fresh name for a temporary file of this process: hidden, with the process id and 16 lower-case
// hex digits of a per-process counter mixed with the clock.
[[nodiscard]] std::string temporaryName();

// The process id in name when it is exactly of the form temporaryName makes, else nullopt.
[[nodiscard]] std::optional<pid_t> temporaryNameProcess(std::string_view name) noexcept;

}  // namespace horalux
