#pragma once
// Bytes held in memory, for tests and fuzzing. A maximum chunk size makes every read hand over at
// most that many bytes, so lines and fields cross the reader's block boundaries where a test
// wants them to; a failure can be planted at an offset to act as a host read error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "files/byte_source.hpp"

namespace horalux {

class MemoryByteSource final : public ByteSource {
 public:
  // maxChunk 0: as many bytes per read as the caller's buffer takes.
  explicit MemoryByteSource(std::string bytes, std::size_t maxChunk = 0)
      : bytes_(std::move(bytes)), maxChunk_(maxChunk) {}

  // Every read that would hand over the byte at offset (or any later byte) fails instead.
  void failAt(std::size_t offset, RunFailure failure) {
    failOffset_ = offset;
    failure_ = failure;
  }

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    if (failure_ && position_ >= *failOffset_ && position_ < bytes_.size()) {
      return std::unexpected(*failure_);
    }
    std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
    if (maxChunk_ != 0) count = std::min(count, maxChunk_);
    if (failure_ && position_ < *failOffset_) count = std::min(count, *failOffset_ - position_);
    if (count != 0) std::memcpy(buffer.data(), bytes_.data() + position_, count);
    position_ += count;
    ++reads_;
    return count;
  }

  [[nodiscard]] Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= bytes_.size()) return 0;
    std::size_t count = std::min(buffer.size(), bytes_.size() - static_cast<std::size_t>(offset));
    if (maxChunk_ != 0) count = std::min(count, maxChunk_);
    if (failure_ && offset + count > *failOffset_) {
      if (offset >= *failOffset_) return std::unexpected(*failure_);
      count = *failOffset_ - static_cast<std::size_t>(offset);
    }
    if (count != 0) std::memcpy(buffer.data(), bytes_.data() + offset, count);
    return count;
  }

  [[nodiscard]] std::optional<std::uint64_t> size() const override { return bytes_.size(); }

  // How many bytes have been handed over, and in how many successful reads.
  [[nodiscard]] std::size_t position() const noexcept { return position_; }
  [[nodiscard]] std::size_t readCount() const noexcept { return reads_; }

 private:
  std::string bytes_;
  std::size_t maxChunk_;
  std::size_t position_ = 0;
  std::size_t reads_ = 0;
  std::optional<std::size_t> failOffset_;
  std::optional<RunFailure> failure_;
};

}  // namespace horalux
