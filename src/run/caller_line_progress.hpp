#pragma once
#include <cstdint>

#include "console/text_console.hpp"
#include "scan/scan_caller_log.hpp"
#include "text/number.hpp"

namespace horalux {

// A whole number from 0 below ten million: its number text is its sign position and its digits.
inline bool plainWholeCaller(Real x) noexcept {
  return x >= 0 && x < 1e7F && static_cast<Real>(static_cast<std::int32_t>(x)) == x;
}

// The scan's progress hook, joining it to the progress line on row 11 (showCallerLine). The scan
// tells the caller number only when it changed, about once a record, millions of times in a
// large log. A run of rising whole numbers, the usual log, is shown only every ShowEvery numbers
// and at the end of the scan: each number of such a run covers every cell that the one before it
// wrote, so the screen ends exactly as if each had been shown, and the terminal shows at most
// about 30 frames a second anyway. Nothing else may use the console between the scan's first
// number and its end.
class CallerLineProgress final : public ProgressHook {
 public:
  static constexpr int ShowEvery = 256;

  explicit CallerLineProgress(TextConsole& console) noexcept : console_(console) {}
  void callerNumber(Real lastCaller) override {
    // Of two plain whole numbers the greater has at least as many digits: it covers the other.
    const bool plain = plainWholeCaller(lastCaller);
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
  void scanEnded() override;

 private:
  void show(Real caller);

  TextConsole& console_;
  bool shown_ = false;
  Real latest_ = 0;           // the last number reported, shown or held back
  bool latestPlain_ = false;  // latest_ is a plain whole number, known since it was reported
  bool held_ = false;         // latest_ is not on the screen yet
  int heldCount_ = 0;
};

}  // namespace horalux
