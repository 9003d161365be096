// Replacing a file on Windows: the target's links followed once, its directory held (so that it
// can be neither renamed nor removed until the write ends), the target checked by the program's
// own rules (a read-only file refused), the temporary file made beside it with write-through and
// the former file's attributes. Windows has no rule for protected links to keep.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <utility>

#include "files/file_errors.hpp"
#include "files/file_target.hpp"
#include "files/held_target_win32.hpp"
#include "files/pending_write_win32.hpp"
#include "files/temporary_beside.hpp"
#include "win32/held_directory.hpp"
#include "win32/unique_handle.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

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

std::optional<FileIdentity> identityOfHandle(HANDLE file) noexcept {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file, &information)) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

Result<ReplacementPlace> inspectReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  const std::filesystem::path resolved = resolveLinks(target);
  ReplacementPlace place;
  place.directory = UniqueFd(holdDirectory(directoryOf(resolved)));
  if (!place.directory) return std::unexpected(replacementPathFailure(lastError()));
  const std::u8string name = resolved.filename().u8string();
  place.name.assign(name.begin(), name.end());
  if (place.name.empty()) return fail(FailureKind::PathFileAccessError);  // "dir\": a directory

  const DWORD attributes = ::GetFileAttributesW(resolved.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int error = lastError();
    if (errnoOfHostError(error) == ENOENT) return place;
    return std::unexpected(inspectFailure(error));
  }
  // A read-only file is refused by the program's own check, whatever the host would allow (wine
  // renames over one); a directory cannot be replaced by a file.
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return fail(FailureKind::PathFileAccessError);
  }
  // A file whose identity cannot be learnt is let through, as the rename's own check lets it.
  if (mayReplace) {
    if (auto allowed = allowedBy(mayReplace, identityOfHostFile(resolved)); !allowed) {
      return std::unexpected(allowed.error());
    }
  }
  place.exists = true;
  place.mode = attributes;
  return place;
}

// How Windows makes a temporary file (temporary_beside.hpp): by its whole path through the held
// directory's, CREATE_NEW with write-through, then handed to a C runtime descriptor.
class WindowsTemporaries {
 public:
  using Entry = HeldPath;
  // The ending events' handler removes noted files: it waits while this one is noted and made.
  using Guard = PendingWriteLock;

  // The former file's attributes but read-only (refused above) and those a new file cannot be
  // given; a new file the directory's defaults, its access list included.
  explicit WindowsTemporaries(const ReplacementPlace& place) noexcept
      : directory_(place.directory.get()),
        attributes_(place.exists && (place.mode & Settable) != 0 ? place.mode & Settable : FILE_ATTRIBUTE_NORMAL) {}

  [[nodiscard]] Result<Entry> entry(const std::string& name) const {
    HeldPath path{};
    if (pathInHeldDirectory(directory_, name, path) == 0) return fail(FailureKind::PathNotFound);
    return path;
  }

  [[nodiscard]] Result<UniqueFd> create(const Entry& path) const {
    UniqueHandle file(::CreateFileW(path.data(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    attributes_ | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file) return std::unexpected(createFailure(lastError()));
    const int fd = descriptorOf(file);
    if (fd < 0) {
      file.reset();
      (void)::DeleteFileW(path.data());
      return fail(FailureKind::TooManyFiles);
    }
    return UniqueFd(fd);
  }

 private:
  static constexpr DWORD Settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE;

  int directory_;
  DWORD attributes_;
};

}  // namespace

Result<ReplacementPlace> prepareReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  auto place = inspectReplacement(target, mayReplace);
  if (!place || !place->exists) return place;
  HeldPath path{};
  if (pathInHeldDirectory(place->directory.get(), place->name, path) == 0) return fail(FailureKind::PathNotFound);
  // Opened for writing without changing it, to learn whether it may be written at all; a file
  // that another program holds is tried again for a while.
  const DWORD error = retryWhileHeld(
      [&] {
        const UniqueHandle trial(
            ::CreateFileW(path.data(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
        return trial ? ERROR_SUCCESS : ::GetLastError();
      },
      isHeldTargetError);
  if (error != ERROR_SUCCESS) return std::unexpected(createFailure(static_cast<int>(error)));
  return place;
}

Result<void> checkReplacement(const std::filesystem::path& target, const ReplacementCheck& mayReplace) {
  // The program's own checks: opening the file for writing would tell whoever watches it.
  auto place = inspectReplacement(target, mayReplace);
  if (!place) return std::unexpected(place.error());
  return {};
}

Result<TemporaryFile> createTemporaryBeside(const ReplacementPlace& place) {
  return createTemporaryBy(WindowsTemporaries(place), place.directory.get());
}

Result<void> checkEntryBeforeRename(int directory, const std::string& name, const ReplacementCheck& mayReplace) {
  HeldPath path{};
  if (pathInHeldDirectory(directory, name, path) == 0) return fail(FailureKind::PathNotFound);
  const DWORD attributes = ::GetFileAttributesW(path.data());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int error = lastError();
    if (errnoOfHostError(error) == ENOENT) return {};
    return std::unexpected(inspectFailure(error));
  }
  // Still what was resolved: a plain file. A link or a directory put there meanwhile is refused,
  // never replaced.
  if ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return fail(FailureKind::PathFileAccessError);
  }
  if (!mayReplace) return {};
  const UniqueHandle file(::CreateFileW(path.data(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) return std::unexpected(inspectFailure(lastError()));
  return allowedBy(mayReplace, identityOfHandle(file.get()));
}

// The rename is made with write-through (temporary_file_win32.cpp): nothing more to flush.
void syncDirectory(int) noexcept {}

std::optional<FileIdentity> identityOfHostFile(const std::filesystem::path& path) {
  const UniqueHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return std::nullopt;
  return identityOfHandle(file.get());
}

}  // namespace horalux
