// The temporary file on Windows: its descriptor is the C runtime's over the handle CreateFileW
// made (file_target_win32.cpp), and every call goes to that handle, the rename over the target
// included; its name is an entry of the directory the writer holds, named through that
// directory's own path where a name is needed.
#include <io.h>
#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <utility>

#include "files/held_target_win32.hpp"
#include "files/temporary_file.hpp"
#include "win32/end_request.hpp"
#include "win32/held_directory.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

HANDLE handleOf(int fd) noexcept { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A rename over a file that another program holds open is refused as access denied.
bool isHeldByRename(DWORD error) noexcept { return error == ERROR_ACCESS_DENIED || isHeldTargetError(error); }

// What tells a file system that takes no rename relative to a directory's handle.
bool cannotRenameByHandle(DWORD error) noexcept {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

// Renames the file open on file to name (UTF-8) in the directory open on directory, replacing what
// is there: ERROR_SUCCESS or the Windows error. NtSetInformationFile, since kernel32's form of
// the call takes no directory's handle on every Windows (nor under wine).
DWORD renameByHandle(HANDLE file, HANDLE directory, const std::string& name) noexcept {
  // The structure and a name of NAME_MAX UTF-16 units at most, aligned for it; no allocation.
  constexpr std::size_t NameUnits = 260;
  alignas(FILE_RENAME_INFO) std::byte buffer[offsetof(FILE_RENAME_INFO, FileName) + (NameUnits + 1) * sizeof(WCHAR)]{};
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer);
  const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                                          rename->FileName, static_cast<int>(NameUnits));
  if (units <= 0) return ERROR_INVALID_NAME;
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = directory;
  rename->FileNameLength = static_cast<DWORD>(units) * sizeof(WCHAR);
  IO_STATUS_BLOCK status{};
  const NTSTATUS result =
      ::NtSetInformationFile(file, &status, rename, static_cast<ULONG>(sizeof(buffer)), FileRenameInformation);
  return result >= 0 ? ERROR_SUCCESS : ::RtlNtStatusToDosError(result);
}

// The move by name, its handle closed first (a file open for writing may not move everywhere): the
// target checked to be still a plain file or none (a link or a directory put in its place
// meanwhile is refused, never replaced), then moved with replace and write-through, so that the
// new directory entry is on disk when this returns.
int moveByName(int directory, const std::string& name, const std::string& target) noexcept {
  HeldPath from{};
  HeldPath to{};
  if (pathInHeldDirectory(directory, name, from) == 0 || pathInHeldDirectory(directory, target, to) == 0) {
    return ERROR_PATH_NOT_FOUND;
  }
  if (const DWORD now = ::GetFileAttributesW(to.data());
      now != INVALID_FILE_ATTRIBUTES && (now & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return ERROR_ACCESS_DENIED;
  }
  return static_cast<int>(retryWhileHeld(
      [&] {
        return ::MoveFileExW(from.data(), to.data(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? ERROR_SUCCESS
                   : ::GetLastError();
      },
      isHeldByRename));
}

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

int TemporaryFile::closeBeforeRename() noexcept { return 0; }

int TemporaryFile::renameOver(const std::string& target) noexcept {
  // An ending event asked meanwhile ends the run before the rename: the former file stays.
  endIfAsked();
  // By the file's own handle, to the name in the directory the writer holds: no path is looked up
  // again. A target that another program holds open is tried again for a while, then refused as
  // held. A file system that cannot rename so (a redirector of old) has the file moved by name.
  DWORD error =
      retryWhileHeld([&] { return renameByHandle(handleOf(fd_.get()), handleOf(directory_), target); }, isHeldByRename);
  if (cannotRenameByHandle(error)) {
    fd_.reset();
    error = static_cast<DWORD>(moveByName(directory_, name_, target));
  }
  if (error != ERROR_SUCCESS) return static_cast<int>(error);
  fd_.reset();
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
