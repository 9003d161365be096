// Replacing a file on Windows: the target checked by the program's own rules (a read-only file
// refused), the temporary file made beside it with write-through and the former file's attributes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <utility>

#include "files/file_errors.hpp"
#include "files/file_target.hpp"
#include "files/pending_write_win32.hpp"
#include "files/temporary_name.hpp"
#include "win32/unique_handle.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

constexpr DWORD HeldTargetMilliseconds = 2000;
constexpr DWORD HeldTargetPause = 50;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::filesystem::path directoryOf(const std::filesystem::path& path) {
  auto parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(L".") : parent;
}

// A link (a symbolic link or a junction on the way) is followed to the file it stands for.
std::filesystem::path resolveLinks(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  const UniqueHandle file(
      ::CreateFileW(path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return path;
  std::wstring final(32768, L'\0');
  const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
  if (length == 0 || length >= final.size()) return path;
  final.resize(length);
  return final;
}

Result<ReplacementPlace> inspectReplacement(const std::filesystem::path& target) {
  ReplacementPlace place;
  place.path = resolveLinks(target);
  const DWORD attributes = ::GetFileAttributesW(place.path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int error = lastErrno();
    if (error == ENOENT) {
      const DWORD directory = ::GetFileAttributesW(directoryOf(place.path).c_str());
      if (directory == INVALID_FILE_ATTRIBUTES || (directory & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return fail(FailureKind::PathNotFound);
      }
      return place;
    }
    return std::unexpected(inspectFailure(error));
  }
  // A read-only file is refused by the program's own check, whatever the host would allow (wine
  // renames over one); a directory cannot be replaced by a file.
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return fail(FailureKind::PathFileAccessError);
  }
  place.exists = true;
  place.mode = attributes;
  return place;
}

}  // namespace

Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target) {
  auto place = inspectReplacement(target);
  if (!place || !place->exists) return place;
  // Opened for writing without changing it, to learn whether it may be written at all; a file
  // that another program holds is tried again for a while.
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    const UniqueHandle trial(
        ::CreateFileW(place->path.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (trial) return place;
    const DWORD error = ::GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    if (!held) return std::unexpected(createFailure(errnoOfWin32(error)));
    if (::GetTickCount64() - start >= HeldTargetMilliseconds) return fail(FailureKind::PermissionDenied);
    ::Sleep(HeldTargetPause);
  }
}

Result<void> checkReplacement(const std::filesystem::path& target) {
  // The program's own checks: opening the file for writing would tell whoever watches it.
  auto place = inspectReplacement(target);
  if (!place) return std::unexpected(place.error());
  return {};
}

Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place) {
  const std::filesystem::path directory = directoryOf(place.path);
  // The former file's attributes but read-only (refused above) and those a new file cannot be
  // given; a new file the directory's defaults, its access list included.
  constexpr DWORD Settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE;
  const DWORD attributes = place.exists && (place.mode & Settable) != 0 ? place.mode & Settable : FILE_ATTRIBUTE_NORMAL;
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    std::filesystem::path path = directory / std::filesystem::path(temporaryName());
    // The ending events' handler removes noted files: it waits while this one is made and noted.
    const PendingWriteLock creating;
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    attributes | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return std::unexpected(createFailure(errnoOfWin32(error)));
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file.get()), 0);
    if (fd < 0) {
      (void)::DeleteFileW(path.c_str());
      return fail(FailureKind::TooManyFiles);
    }
    (void)file.release();  // the descriptor owns it now
    return TemporaryFile(UniqueFd(fd), std::move(path));
  }
  return fail(FailureKind::TooManyFiles);
}

// The rename is made with write-through (temporary_file_win32.cpp): nothing more to flush.
void syncDirectoryOf(const std::filesystem::path&) noexcept {}

}  // namespace horalux
