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

}  // namespace horalux
