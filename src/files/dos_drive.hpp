#pragma once
// Drive C: is a host directory (the working directory at start). A complete DOS name maps onto
// it one part at a time: an entry spelled exactly like the DOS part wins, otherwise the first
// entry (in byte order) whose upper-cased name equals it.
#include <filesystem>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

class DosDrive {
 public:
  explicit DosDrive(std::filesystem::path root);

  // For reading: every part must exist. A missing directory part gives "Path not found", a
  // missing last part "File not found", both noted as absent (FailureCause::Absent) when the host
  // said so. A directory that cannot be searched gives "Path/File access error"; a file where a
  // directory should be, and any drive other than C:, "Path not found".
  [[nodiscard]] Result<std::filesystem::path> hostPathForReading(std::string_view completeName) const;

  // For writing: the directory parts must exist, failing as for reading; a missing last part maps
  // to its DOS (upper-case) spelling in that directory.
  [[nodiscard]] Result<std::filesystem::path> hostPathForWriting(std::string_view completeName) const;

 private:
  std::filesystem::path root_;
};

}  // namespace horalux
