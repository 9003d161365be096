#pragma once
// The bulletin as a web page: one self-contained HTML5 document in UTF-8. Pure: no I/O.
#include <string>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "failure/run_failure.hpp"
#include "scan/hourly_tally.hpp"
#include "text/clock.hpp"

namespace horalux {

// The page: its title (the board name, its first 120 characters and "…" when longer, then
// "calls by hour"; "Calls by hour" without a board name), the coloured bulletin as an 80-column ANSI terminal draws it,
// then a table of the 24 hours with their true counts and shares (in percent, one decimal place, ties to even) and the
// total, then the first and last caller numbers, what the log covers (the calls since its
// header's date and time) and when the page
// was made. The texts of the log and the settings file are code page 437, shown as text, never
// as markup. The page loads nothing: its styles are inline, it has no script, font, image or
// link, and its Content-Security-Policy holds a browser to that.
[[nodiscard]] Result<std::string> htmlPage(std::string_view boardName, const HourlyTally& tally,
                                           const ChartScale& scale, const ClockReading& made);

}  // namespace horalux
