#pragma once
// A directory held on Windows, as the writer holds the one it writes in: a C runtime descriptor
// over a handle to the directory, opened without FILE_SHARE_DELETE, so that the directory can be
// neither renamed nor removed while it is held. Its files are named by the directory's own final
// path (GetFinalPathNameByHandleW: no link in it) and the entry's name, never by the path the
// directory was found by.
#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace horalux {

// The longest host path made for an entry of a held directory, its terminating NUL included.
inline constexpr std::size_t HeldPathMax = 4096;

// Room for one such path.
using HeldPath = std::array<wchar_t, HeldPathMax>;

// Opens and holds directory (links followed): a descriptor, or -1 with GetLastError() set
// (ERROR_PATH_NOT_FOUND when it is not there, ERROR_DIRECTORY when it is a file).
[[nodiscard]] int holdDirectory(const std::filesystem::path& directory) noexcept;

// Writes the host path of name (UTF-8) in the directory held on directory into path, NUL
// terminated: its length, or 0 when the directory cannot say its path, the name is no UTF-8 or
// the path is too long.
[[nodiscard]] std::size_t pathInHeldDirectory(int directory, std::string_view name, std::span<wchar_t> path) noexcept;

}  // namespace horalux
