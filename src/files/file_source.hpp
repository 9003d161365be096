#pragma once
// A TextReader's bytes from a host file.
#include <filesystem>
#include <memory>

#include "files/byte_source.hpp"
#include "failure/run_failure.hpp"

namespace horalux {

// Opens an existing host file for reading. A missing file gives "File not found", a directory
// "Path/File access error", a file held by another program "Permission denied".
[[nodiscard]] Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path);

}  // namespace horalux
