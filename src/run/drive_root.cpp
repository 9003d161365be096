#include "run/drive_root.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "text/diagnostic_text.hpp"

namespace horalux {

std::expected<std::filesystem::path, std::string> driveRoot(const RunRequest& request) {
  std::error_code error;
  if (!request.directory) {
    auto root = std::filesystem::current_path(error);
    // A working directory that was removed: its entries are reached through "." still.
    return error ? std::filesystem::path(".") : root;
  }
  const std::string& directory = *request.directory;
  const auto refused = [&](int cause) {
    return std::unexpected(diagnosticTextOfHost(directory) + ": cannot be drive C: (" +
                           std::generic_category().message(cause) + ")");
  };
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) return refused(errno);
  if (!S_ISDIR(status.st_mode)) return refused(ENOTDIR);
  // Every name is looked up below it.
  if (::access(directory.c_str(), X_OK) != 0) return refused(errno);
  auto root = std::filesystem::absolute(directory, error);
  if (error) return refused(error.value());
  return root;
}

}  // namespace horalux
