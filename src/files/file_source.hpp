#pragma once
// A TextReader's bytes from a host file.
#include <filesystem>
#include <memory>

#include "failure/run_failure.hpp"
#include "files/byte_source.hpp"

namespace horalux {

// Opens an existing plain host file for reading. A missing file gives "File not found" (noted as
// absent), a directory "Path/File access error", a FIFO, a device or a socket (also behind a link)
// "Path/File access error" noted as not a plain file (never opened, or never read when swapped in
// before the open), a file in use by another program "Permission denied".
[[nodiscard]] Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path);

}  // namespace horalux
