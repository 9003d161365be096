#pragma once
#include <cstdint>

#include "console/text_console.hpp"
#include "scan/scan_caller_log.hpp"

namespace horalux {

// The scan's progress hook: the progress line on row 11. The scan reports the caller number for
// every line it examines, millions in a large log, while the number changes only once a record;
// showing the same number again leaves the screen exactly as it was, so it is skipped. A run of
// rising whole numbers, the usual log, is shown only every ShowEvery numbers and at the end of
// the scan: each number of such a run covers every cell that the one before it wrote, so the
// screen ends exactly as if each had been shown, and the terminal shows at most about 30 frames a
// second anyway. Nothing else may use the console between the scan's first number and its end.
class CallerLineProgress final : public ProgressHook {
 public:
  static constexpr int ShowEvery = 256;

  explicit CallerLineProgress(TextConsole& console) noexcept : console_(console) {}
  void callerNumber(Real lastCaller) override;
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
