#pragma once
// Bytes held in memory as a TextReader's source: a text read by the file's own rules without a
// file, such as a value tried for how it will read back.
#include <cstddef>
#include <cstdint>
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

  [[nodiscard]] std::optional<std::uint64_t> size() const override { return bytes_.size(); }

  [[nodiscard]] Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= bytes_.size()) return 0;
    return bytes_.copy(buffer.data(), buffer.size(), static_cast<std::size_t>(offset));
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace horalux
