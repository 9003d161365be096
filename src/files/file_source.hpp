#pragma once
// A TextReader's bytes from a host file.
#include <filesystem>
#include <memory>

#include "failure/run_failure.hpp"
#include "files/byte_source.hpp"

namespace horalux {

// Opens an existing host file for reading. A missing file gives "File not found", a directory
// "Path/File access error", a file held by another program "Permission denied".
[[nodiscard]] Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path);

}  // namespace horalux
