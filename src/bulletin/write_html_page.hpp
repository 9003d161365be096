#pragma once
#include <filesystem>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "failure/run_failure.hpp"
#include "scan/hourly_tally.hpp"
#include "text/clock.hpp"

namespace horalux {

// Writes the web page (htmlPage) to file, a host path, absolute or relative to the working
// directory; not a DOS name. It replaces the former file atomically, as the bulletins are: the
// bytes go to a temporary file beside it, which is flushed and renamed over it, keeping its mode.
// A missing directory is not created ("Path not found").
[[nodiscard]] Result<void> writeHtmlPage(const std::filesystem::path& file, std::string_view boardName,
                                         const HourlyTally& tally, const ChartScale& scale, const ClockReading& made);

// The same page made in memory and the writer's checks on file (its directory, a read-only or
// non-plain file), with nothing opened or written: for a run that only looks (the dry run).
[[nodiscard]] Result<void> checkHtmlPage(const std::filesystem::path& file, std::string_view boardName,
                                         const HourlyTally& tally, const ChartScale& scale, const ClockReading& made);

}  // namespace horalux
