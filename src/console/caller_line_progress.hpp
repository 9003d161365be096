#pragma once
#include <cstdint>

#include "console/text_console.hpp"
#include "scan/scan_caller_log.hpp"

namespace horalux {

// The scan's progress hook: the progress line on row 11. The scan reports the caller number for
// every line it examines, millions in a large log, while the number changes only once a record;
// showing the same number again leaves the screen exactly as it was, so it is skipped.
class CallerLineProgress final : public ProgressHook {
 public:
  explicit CallerLineProgress(TextConsole& console) noexcept : console_(console) {}
  void callerNumber(Real lastCaller) override;

 private:
  TextConsole& console_;
  bool shown_ = false;
  std::uint32_t lastShown_ = 0;  // bit pattern, so that 0 and -0 or any NaN count as different
};

}  // namespace horalux
