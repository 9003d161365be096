#pragma once
// The caller log scan: the record rules over every line of the log after its header.
#include <string_view>

#include "failure/run_failure.hpp"
#include "files/text_reader.hpp"
#include "scan/hourly_tally.hpp"
#include "text/clock.hpp"
#include "text/number.hpp"

namespace horalux {

inline constexpr std::string_view CallerLogName = "\\callers.log";

// Hears the caller number while the scan seeks a record's call, only when it differs from the
// number heard before (the same number again would leave the progress line as it is), and once
// when the scan ends, however it ends: whatever the hook held back is due then. It also hears, once
// per stretch of lines the reader gives, that the scan is about to read on (which may wait on a
// slow file system). It is called about once a record, so a virtual call costs the scan nothing it
// would notice.
class ProgressHook {
 public:
  virtual void callerNumber(Real lastCaller) = 0;
  virtual void aboutToRead() {}
  virtual void scanEnded() = 0;

 protected:
  ProgressHook() = default;
  ProgressHook(const ProgressHook&) = default;
  ProgressHook& operator=(const ProgressHook&) = default;
  ~ProgressHook() = default;
};

// Reads the header, takes the clock, then examines every further line. The end of the data ends
// the scan quietly; a read error of the file system is handed back.
[[nodiscard]] Result<HourlyTally> scanCallerLog(TextReader& log, const Clock& clock, ProgressHook& progress);

}  // namespace horalux
