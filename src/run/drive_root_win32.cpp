#include <io.h>
#include <windows.h>

#include "run/drive_root.hpp"
#include "win32/held_directory.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

int driveDirectoryError(const std::filesystem::path& directory) noexcept {
  const DWORD attributes = ::GetFileAttributesW(directory.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ERROR_DIRECTORY;
  // Every name is looked up below it: the directory can be opened and held.
  const int held = holdDirectory(directory);
  if (held < 0) return lastError();
  (void)::_close(held);
  return 0;
}

}  // namespace horalux
