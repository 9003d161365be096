#pragma once
#include <string>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "scan/hourly_tally.hpp"
#include "settings/settings.hpp"
#include "files/file_failure.hpp"
#include "files/file_slots.hpp"

namespace horalux {

// The whole content of one bulletin file (colour on: the .CLR form). Pure: no I/O.
[[nodiscard]] std::string bulletinText(const HourlyTally& tally, const ChartScale& scale, bool colour);

// The text centred on 80 columns, without its line end.
[[nodiscard]] std::string centreLine(std::string_view text);

// Opens name in slot 1, writes the bulletin and closes it.
[[nodiscard]] Result<void> writeBulletin(FileSlots& files, std::string_view name, bool colour,
                                         const HourlyTally& tally, const ChartScale& scale);

// displayDirectory + "\" + bulletinName + ".BBS", then the same with ".CLR". A failure names the
// bulletin it was met on.
[[nodiscard]] FileResult<void> writeBulletins(FileSlots& files, const Settings& settings,
                                              const HourlyTally& tally, const ChartScale& scale);

}  // namespace horalux
