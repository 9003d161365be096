#pragma once
// Bytes held in memory as a TextReader's source: a text read by the file's own rules without a
// file, such as a value tried for how it will read back.
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "files/byte_source.hpp"

namespace horalux {

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) noexcept : bytes_(std::move(bytes)) {}

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    const std::size_t count = bytes_.copy(buffer.data(), buffer.size(), position_);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace horalux
