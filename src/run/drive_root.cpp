#include "run/drive_root.hpp"

#include <system_error>

#include "failure/run_failure.hpp"
#include "files/host_path.hpp"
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
  const auto refused = [&](const std::string& words) {
    return std::unexpected(diagnosticTextOfHost(directory) + ": cannot be drive C: (" + words + ")");
  };
  // The argument's bytes as they stand (UTF-8 on Windows), never through an ANSI code page.
  const std::filesystem::path path = hostPathOf(directory);
  if (const int cause = driveDirectoryError(path); cause != 0) return refused(hostErrorWords(cause));
  auto root = std::filesystem::absolute(path, error);
  if (error) return refused(error.message());
  return root;
}

}  // namespace horalux
