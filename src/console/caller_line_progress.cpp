#include "console/caller_line_progress.hpp"

#include <bit>

#include "console/title_screen.hpp"

namespace horalux {

void CallerLineProgress::callerNumber(Real lastCaller) {
  const auto bits = std::bit_cast<std::uint32_t>(lastCaller);
  if (shown_ && bits == lastShown_) return;
  showCallerLine(console_, lastCaller);
  shown_ = true;
  lastShown_ = bits;
}

}  // namespace horalux
