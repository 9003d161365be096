#pragma once
// The small board whose bulletins are known byte for byte: 3 calls at hour 9 and 1 at hour 14,
// callers 21 to 24, the log started 01-02-97 at 08:15:00 and scanned 01-03-97 at 09:30:00.
#include <string>
#include <vector>

#include "scan/hourly_tally.hpp"

namespace horalux::testing {

[[nodiscard]] HourlyTally workedExampleTally();
// The .BBS file of the worked example, in code page 437.
[[nodiscard]] std::string workedExampleBbs();
// Its lines in code page 437, without their line ends.
[[nodiscard]] std::vector<std::string> workedExampleBbsLines();

}  // namespace horalux::testing
