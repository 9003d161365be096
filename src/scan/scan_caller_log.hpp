#pragma once
#include <string_view>

#include "scan/hourly_tally.hpp"
#include "text/clock.hpp"
#include "files/text_reader.hpp"

namespace horalux {

inline constexpr std::string_view CallerLogName = "\\callers.log";
inline constexpr std::string_view ProgressLabel = "Caller : ";

enum class ScanState { SeekingCall, AwaitingSeparator };

// Told the caller number of the lines examined while seeking a call: examineLine tells it for
// every such line, scanCallerLog only when it differs from the number told before (the same
// number again would leave the progress line exactly as it is).
class ProgressHook {
 public:
  virtual ~ProgressHook() = default;
  virtual void callerNumber(Real lastCaller) = 0;
  // Told once when the scan ends, however it ends: whatever the hook held back is due now.
  virtual void scanEnded() {}
};

// Examines one log line after the header. A value that a text or number rule cannot handle is
// dropped and the line goes on as usual; nothing here fails.
void examineLine(std::string_view line, ScanState& state, HourlyTally& tally, ProgressHook& progress);

// Reads the header, takes the clock, then examines every further line. The end of the data ends
// the scan quietly; a read error of the file system is handed back.
// scanCallerLogWith (scan_lines.hpp) is the same scan for a hook of a type known to the caller.
[[nodiscard]] Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, ProgressHook& progress);

}  // namespace horalux
