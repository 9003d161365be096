#pragma once
// The bulletin's layout, for its files and the web page alike. Pure: no I/O.
#include <string>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "scan/hourly_tally.hpp"

namespace horalux {

// The two forms of a bulletin: plain code page 437 text (.BBS) and with ANSI colours (.CLR).
enum class BulletinForm { Plain, Coloured };

// The whole content of one bulletin file.
[[nodiscard]] std::string bulletinText(const HourlyTally& tally, const ChartScale& scale, BulletinForm form);

// The text centred on 80 columns, without its line end.
[[nodiscard]] std::string centreLine(std::string_view text);

}  // namespace horalux
