/*
 * Draws a caller number and clears the held state, so scanEnded draws only a number still held
 * back.
 */
#include "run/caller_line_progress.hpp"

#include "console/title_screen.hpp"

namespace horalux {

void CallerLineProgress::scanEnded() {
  if (held_) show(latest_);
}

void CallerLineProgress::show(Real caller) {
  showCallerLine(console_, caller);
  shown_ = true;
  latest_ = caller;
  latestPlain_ = plainWholeCaller(caller);
  held_ = false;
  heldCount_ = 0;
}

}  // namespace horalux
