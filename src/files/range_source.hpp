#pragma once
// A stretch of another source's bytes as a source of its own, read at offsets (pread on a host
// file), so that several readers, each on a thread of its own, can read stretches of one file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "files/byte_source.hpp"

namespace horalux {

class RangeSource final : public ByteSource {
 public:
  explicit RangeSource(ByteSource& whole) noexcept : whole_(&whole) {}

  // The bytes from begin to end of the whole, at most maxRead of them a read (0: as many as
  // asked), read from begin again.
  void aim(std::uint64_t begin, std::uint64_t end, std::size_t maxRead = 0) noexcept {
    end_ = end;
    position_ = begin;
    maxRead_ = maxRead;
  }

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), end_ - position_));
    if (maxRead_ != 0) wanted = std::min(wanted, maxRead_);
    if (wanted == 0) return 0;
    auto count = whole_->readAt(position_, buffer.first(wanted));
    if (count) position_ += *count;
    return count;
  }

 private:
  ByteSource* whole_;
  std::uint64_t end_ = 0;
  std::uint64_t position_ = 0;
  std::size_t maxRead_ = 0;
};

}  // namespace horalux
