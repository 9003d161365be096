// Stale temporary files on Windows: a process that is gone is one OpenProcess cannot open other
// than for want of access, or one that has exited.
#include <windows.h>

#include <string>

#include "files/stale_temporaries.hpp"
#include "files/temporary_name.hpp"
#include "win32/held_directory.hpp"
#include "win32/unique_handle.hpp"

namespace horalux {

namespace {

bool processIsGone(pid_t pid) noexcept {
  const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
  if (!process) return ::GetLastError() != ERROR_ACCESS_DENIED;
  DWORD code = 0;
  return ::GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE;
}

std::uint64_t ticksOf(const FILETIME& time) noexcept {
  return (std::uint64_t{time.dwHighDateTime} << 32U) | time.dwLowDateTime;
}

// A file changed in the future is young.
bool changedLongAgo(const FILETIME& changed) noexcept {
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  constexpr std::uint64_t TicksPerSecond = 10'000'000;
  const std::uint64_t age = ticksOf(now) > ticksOf(changed) ? ticksOf(now) - ticksOf(changed) : 0;
  return std::chrono::seconds(age / TicksPerSecond) > StaleTemporaryAge;
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& directory) noexcept {
  try {
    const std::filesystem::path base = directory.empty() ? std::filesystem::path(L".") : directory;
    WIN32_FIND_DATAW found{};
    const UniqueFindHandle listing(
        ::FindFirstFileExW((base / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!listing.valid()) return;
    do {
      // The program's names are ASCII: any other character is no name of its own.
      std::string name;
      for (const wchar_t* c = found.cFileName; *c != L'\0'; ++c) name += *c < 0x80 ? static_cast<char>(*c) : '\x7F';
      const auto pid = temporaryNameProcess(name);
      if (!pid || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
      if (!changedLongAgo(found.ftLastWriteTime) || !processIsGone(*pid)) continue;
      (void)::DeleteFileW((base / found.cFileName).c_str());
    } while (::FindNextFileW(listing.get(), &found));
  } catch (...) {
    // A path that cannot be made (no memory) leaves the directory as it is.
  }
}

void removeStaleTemporaries(int directory) noexcept {
  // The held directory, by its own path (as the writer names its files).
  HeldPath path{};
  if (pathInHeldDirectory(directory, {}, path) == 0) return;
  try {
    removeStaleTemporaries(std::filesystem::path(path.data()));
  } catch (...) {
    // A path that cannot be made (no memory) leaves the directory as it is.
  }
}

}  // namespace horalux
