#include "console/caller_line_progress.hpp"

#include <bit>
#include <cstdint>

#include "console/title_screen.hpp"

namespace horalux {

namespace {

// A whole number from 0 below ten million: its number text is its sign position and its digits.
bool plainWhole(Real x) noexcept {
  return x >= 0 && x < 1e7F && static_cast<Real>(static_cast<std::int32_t>(x)) == x;
}

}  // namespace

void CallerLineProgress::callerNumber(Real lastCaller) {
  // Bit patterns, so that 0 and -0 or any NaN count as different.
  if (shown_ && std::bit_cast<std::uint32_t>(lastCaller) == std::bit_cast<std::uint32_t>(latest_)) return;
  // Of two plain whole numbers the greater has at least as many digits: it covers the other.
  const bool plain = plainWhole(lastCaller);
  const bool risesCovering = lastCaller > latest_ && plain && latestPlain_;
  if (shown_ && risesCovering && ++heldCount_ < ShowEvery) {
    latest_ = lastCaller;
    held_ = true;
    return;
  }
  // Falling (or not whole): what was held back must land first, for the cells it leaves behind.
  if (held_ && !risesCovering) show(latest_);
  show(lastCaller);
}

void CallerLineProgress::scanEnded() {
  if (held_) show(latest_);
}

void CallerLineProgress::show(Real caller) {
  showCallerLine(console_, caller);
  shown_ = true;
  latest_ = caller;
  latestPlain_ = plainWhole(caller);
  held_ = false;
  heldCount_ = 0;
}

}  // namespace horalux
