#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "run/drive_root.hpp"

namespace horalux {

int driveDirectoryError(const std::filesystem::path& directory) noexcept {
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  // Every name is looked up below it.
  if (::access(directory.c_str(), X_OK) != 0) return errno;
  return 0;
}

}  // namespace horalux
