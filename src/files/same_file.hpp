#pragma once
// Whether two host paths name one file, one source a host (same_file_posix.cpp, same_file_win32.cpp).
#include <filesystem>

namespace horalux {

// Both exist and are the same file (links followed): the same device and inode, or on Windows the
// same volume and file index. False when either cannot be looked at.
[[nodiscard]] bool isSameHostFile(const std::filesystem::path& one, const std::filesystem::path& other) noexcept;

}  // namespace horalux
