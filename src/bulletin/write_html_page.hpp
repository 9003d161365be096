#pragma once
#include <filesystem>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "failure/run_failure.hpp"
#include "files/file_target.hpp"
#include "scan/hourly_tally.hpp"
#include "text/clock.hpp"

namespace horalux {

// Writes the web page (htmlPage) to file, a host path, absolute or relative to the working
// directory; not a DOS name. It replaces the former file atomically, as the bulletins are: the
// bytes go to a temporary file beside it, which is flushed and renamed over it, keeping its mode.
// A missing directory is not created ("Path not found"). A file that mayReplace refuses, asked of
// the file FILE leads to as the writer opens and again right before the rename, is left alone
// ("Path/File access error", FailureCause::KeptFile).
[[nodiscard]] Result<void> writeHtmlPage(const std::filesystem::path& file, std::string_view boardName,
                                         const HourlyTally& tally, const ChartScale& scale, const ClockReading& made,
                                         ReplacementCheck mayReplace = {});

// The same page made in memory and the writer's checks on file (its directory, a read-only or
// non-plain file, a file that mayReplace refuses), with nothing opened or written: for a run that
// only looks (the dry run).
[[nodiscard]] Result<void> checkHtmlPage(const std::filesystem::path& file, std::string_view boardName,
                                         const HourlyTally& tally, const ChartScale& scale, const ClockReading& made,
                                         const ReplacementCheck& mayReplace = {});

}  // namespace horalux
