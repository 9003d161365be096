// The temporary file on Windows: its descriptor is the C runtime's over the handle CreateFileW
// made (file_target_win32.cpp), and every call goes to that handle; its name is an entry of the
// directory the writer holds, named through that directory's own path.
#include <io.h>
#include <windows.h>

#include <array>
#include <utility>

#include "files/temporary_file.hpp"
#include "win32/held_directory.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

HANDLE handleOf(int fd) noexcept { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// How long a target that another program holds open is tried again.
constexpr DWORD HeldTargetMilliseconds = 2000;
constexpr DWORD HeldTargetPause = 50;

bool isHeld(DWORD error) noexcept {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

using HeldPath = std::array<wchar_t, HeldPathMax>;

}  // namespace

int TemporaryFile::writeAll(std::string_view& bytes) noexcept {
  const HANDLE file = handleOf(fd_.get());
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(bytes.size() > 0x4000'0000U ? 0x4000'0000U : bytes.size());
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return lastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

int TemporaryFile::flushToDisk() noexcept {
  if (!::FlushFileBuffers(handleOf(fd_.get()))) return lastError();
  return 0;
}

int TemporaryFile::renameOver(const std::string& target) noexcept {
  // The handle is closed by now (TextWriter::finish): the file is moved by its name in the held
  // directory, with replace and write-through, so that the new directory entry is on disk when
  // this returns. A target that another program holds open is tried again for a while, then
  // refused as held.
  HeldPath from{};
  HeldPath to{};
  if (pathInHeldDirectory(directory_, name_, from) == 0 || pathInHeldDirectory(directory_, target, to) == 0) {
    return ERROR_PATH_NOT_FOUND;
  }
  // The target is still what the writer resolved it to: a plain file or none. A link or a
  // directory put in its place meanwhile is refused, never replaced.
  if (const DWORD now = ::GetFileAttributesW(to.data());
      now != INVALID_FILE_ATTRIBUTES && (now & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return ERROR_ACCESS_DENIED;
  }
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    if (::MoveFileExW(from.data(), to.data(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
    const DWORD error = ::GetLastError();
    if (!isHeld(error)) return static_cast<int>(error);
    if (::GetTickCount64() - start >= HeldTargetMilliseconds) return ERROR_SHARING_VIOLATION;
    ::Sleep(HeldTargetPause);
  }
  release();
  return 0;
}

void TemporaryFile::remove() noexcept {
  fd_.reset();
  if (!name_.empty()) {
    HeldPath path{};
    if (pathInHeldDirectory(directory_, name_, path) != 0) ::DeleteFileW(path.data());
  }
  release();
}

}  // namespace horalux
