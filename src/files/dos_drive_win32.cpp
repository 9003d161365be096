// Drive C: on Windows: a part is found by listing its directory and comparing each entry's long
// name by the DOS rule (EntryChoice), never by opening the part's name, which Windows would also
// match against 8.3 short names and without regard to case.
#include <windows.h>

#include <string>

#include "files/dos_drive_host.hpp"
#include "files/file_errors.hpp"
#include "text/cp437.hpp"
#include "win32/unique_handle.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

std::u16string_view unitsOf(const wchar_t* name) {
  return {reinterpret_cast<const char16_t*>(name), std::char_traits<wchar_t>::length(name)};
}

// The code of a part that is not there, in Windows' words for what was looked for: a file, or a
// directory on the way.
int notThere(FailureKind missing) noexcept {
  return missing == FailureKind::FileNotFound ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace

Result<std::string> findEntry(const std::filesystem::path& directory, const std::string& part, FailureKind missing) {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = (directory / L"*").native();
  const UniqueFindHandle listing(
      ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
  if (!listing.valid()) {
    const DWORD error = ::GetLastError();
    // An empty directory lists nothing, not even "." at a drive's root.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
      return std::unexpected(lookupFailure(notThere(missing), missing));
    return std::unexpected(lookupFailure(static_cast<int>(error), missing));
  }
  EntryChoice choice(part);
  do {
    // A name with a character that code page 437 lacks has no DOS spelling, and is passed over.
    const auto name = cp437NameFromUtf16(unitsOf(found.cFileName));
    if (name && *name != "." && *name != "..") choice.consider(*name);
  } while (::FindNextFileW(listing.get(), &found));
  if (auto best = choice.take()) return std::move(*best);
  return std::unexpected(lookupFailure(notThere(missing), missing));
}

Result<void> checkHostDirectory(const std::filesystem::path& path) {
  // Links and junctions followed, as opening a path below it will.
  const UniqueHandle directory(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!directory) return std::unexpected(lookupFailure(lastError(), FailureKind::PathNotFound));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(directory.get(), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return fail(FailureKind::PathNotFound);
  }
  return {};
}

std::filesystem::path hostNamePart(const std::string& part) {
  const std::u16string wide = cp437NameToUtf16(part);
  return std::wstring(wide.begin(), wide.end());
}

}  // namespace horalux
