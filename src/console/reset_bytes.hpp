#pragma once
// The bytes with which the terminal is given back when a run ends or stops (giveTerminalBack on
// each host): built in a fixed buffer without allocation, since a signal handler (or, on Windows,
// the control handler with the run's thread stopped, perhaps inside the heap) builds them.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <system_error>

namespace horalux {

// Frames end in this state already; it is written again in case the terminal saw anything else.
inline constexpr std::string_view RestoreBytes = "\x1b[0m\x1b[?7h";

// A fixed buffer of Capacity bytes, filled without allocation (std::to_chars neither allocates
// nor locks); what does not fit is left out.
template <std::size_t Capacity>
class HandlerBytes {
 public:
  void add(std::string_view text) noexcept {
    const std::size_t length = std::min(text.size(), Capacity - size_);
    std::memcpy(bytes_ + size_, text.data(), length);
    size_ += length;
  }
  void add(int number) noexcept {
    const auto [end, error] = std::to_chars(bytes_ + size_, bytes_ + Capacity, number);
    if (error == std::errc{}) size_ = static_cast<std::size_t>(end - bytes_);
  }
  // The terminal cursor onto the model's (1-based; left where it is before the screen is drawn,
  // row or column 0), then colours and autowrap as they were.
  void addCursorAndRestore(int row, int column) noexcept {
    if (row > 0 && column > 0) {
      add("\x1b[");
      add(row);
      add(";");
      add(column);
      add("H");
    }
    add(RestoreBytes);
  }
  [[nodiscard]] std::string_view view() const noexcept { return {bytes_, size_}; }

 private:
  char bytes_[Capacity];
  std::size_t size_ = 0;
};

}  // namespace horalux
