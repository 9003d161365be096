#include <windows.h>

#include "files/same_file.hpp"
#include "win32/unique_handle.hpp"

namespace horalux {

namespace {

bool identify(const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& information) noexcept {
  const UniqueHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file && ::GetFileInformationByHandle(file.get(), &information);
}

}  // namespace

bool isSameHostFile(const std::filesystem::path& one, const std::filesystem::path& other) noexcept {
  BY_HANDLE_FILE_INFORMATION named{};
  BY_HANDLE_FILE_INFORMATION found{};
  return identify(one, named) && identify(other, found) && named.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
         named.nFileIndexHigh == found.nFileIndexHigh && named.nFileIndexLow == found.nFileIndexLow;
}

}  // namespace horalux
