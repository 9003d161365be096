#pragma once
// The host directory mapped to drive C:.
#include <expected>
#include <filesystem>
#include <string>

#include "run/command_line.hpp"

namespace horalux {

// -C DIR made absolute (against the directory the program started in), or the working directory
// itself. A DIR that is not there, is no directory or cannot be searched gives the diagnostic
// that names it and the host's reason: "/srv/bbs: cannot be drive C: (No such file or
// directory)". The run then touches nothing.
[[nodiscard]] std::expected<std::filesystem::path, std::string> driveRoot(const RunRequest& request);

// The host's side of it (drive_root_posix.cpp, drive_root_win32.cpp): 0 when directory is one
// whose names can be looked up, else the host's error code that says why not (ENOTDIR or
// ERROR_DIRECTORY for a file), whose words the refusal gives.
[[nodiscard]] int driveDirectoryError(const std::filesystem::path& directory) noexcept;

}  // namespace horalux
