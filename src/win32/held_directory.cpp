/*
 * Turns a directory path into a C runtime descriptor, and such a descriptor back into wide paths
 * for the directory's entries. The path is asked of the handle again at each call, so nothing is
 * kept between calls.
 */
#include "win32/held_directory.hpp"

#include <io.h>
#include <windows.h>

#include "win32/unique_handle.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

int holdDirectory(const std::filesystem::path& directory) noexcept {
  // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS; a plain file opens too,
  // hence the attribute check below.
  const auto open = [&](DWORD access) {
    return UniqueHandle(::CreateFileW(directory.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  };
  // Listed where allowed (for the stale temporary files); a directory that may be passed through
  // but not listed is held all the same, as on POSIX.
  UniqueHandle held = open(FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES);
  if (!held && ::GetLastError() == ERROR_ACCESS_DENIED) held = open(FILE_READ_ATTRIBUTES);
  if (!held) {
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(held.get(), &information)) {
    return -1;
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ::SetLastError(ERROR_DIRECTORY);
    return -1;
  }
  // On success the descriptor owns the handle and held is left empty; on failure held still closes
  // it.
  const int fd = descriptorOf(held);
  if (fd < 0) ::SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return fd;
}

std::size_t pathInHeldDirectory(int directory, std::string_view name, std::span<wchar_t> path) noexcept {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(directory));
  if (handle == INVALID_HANDLE_VALUE || path.size() < 2) return 0;
  const DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  // A buffer too small yields the size needed, not 0. With 10 slots, a length of 8 leaves index 8
  // for the separator and 9 for the NUL.
  if (length == 0 || length >= path.size() - 1) return 0;
  std::size_t used = length;
  // A drive's root already ends in a backslash.
  if (path[used - 1] != L'\\') path[used++] = L'\\';
  if (name.empty()) {
    path[used] = L'\0';
    return used;
  }
  const int room = static_cast<int>(path.size() - used - 1);
  const int made = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                                         path.data() + used, room);
  if (made <= 0) return 0;
  used += static_cast<std::size_t>(made);
  path[used] = L'\0';
  return used;
}

}  // namespace horalux
