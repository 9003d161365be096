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
  // "Permission denied" (file in use by another program) or "Path/File access error".
  [[nodiscard]] virtual Result<std::size_t> read(std::span<char> buffer) = 0;
  // Up to buffer.size() bytes from offset on, wherever the reading stands, which it leaves where it
  // is; 0 at or past the end. The same failures as read. A source that cannot read at an offset
  // says "Path/File access error".
  [[nodiscard]] virtual Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) {
    static_cast<void>(offset);
    static_cast<void>(buffer);
    return fail(FailureKind::PathFileAccessError);
  }
  // How many bytes the file holds, as the host says (a host file: when it was opened, all that is
  // read of it); nothing when it cannot say.
  [[nodiscard]] virtual std::optional<std::uint64_t> size() const { return std::nullopt; }
};

}  // namespace horalux
