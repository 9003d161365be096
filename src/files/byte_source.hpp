#pragma once
// Where a TextReader's bytes come from: a host file, or memory in tests and fuzzing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "failure/run_failure.hpp"

namespace horalux {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to buffer.size() further bytes; 0 at the end of the file. A host read error gives
  // "Permission denied" (file held by another program) or "Path/File access error".
  [[nodiscard]] virtual Result<std::size_t> read(std::span<char> buffer) = 0;
  // How many bytes the file holds now, as the host says; nothing when it cannot say.
  [[nodiscard]] virtual std::optional<std::uint64_t> size() const { return std::nullopt; }
};

}  // namespace horalux
