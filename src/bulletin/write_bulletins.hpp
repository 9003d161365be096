#pragma once
#include <string>
#include <string_view>

#include "bulletin/chart_scale.hpp"
#include "files/file_failure.hpp"
#include "files/file_slots.hpp"
#include "scan/hourly_tally.hpp"
#include "settings/settings.hpp"

namespace horalux {

// The two forms of a bulletin: plain code page 437 text (.BBS) and with ANSI colours (.CLR).
enum class BulletinForm { Plain, Coloured };

// The whole content of one bulletin file. Pure: no I/O.
[[nodiscard]] std::string bulletinText(const HourlyTally& tally, const ChartScale& scale, BulletinForm form);

// The text centred on 80 columns, without its line end.
[[nodiscard]] std::string centreLine(std::string_view text);

// Opens name in slot 1, writes the bulletin and closes it.
[[nodiscard]] Result<void> writeBulletin(FileSlots& files, std::string_view name, BulletinForm form,
                                         const HourlyTally& tally, const ChartScale& scale);

// displayDirectory + "\" + bulletinName + ".BBS", then the same with ".CLR". A failure names the
// bulletin it was met on.
[[nodiscard]] FileResult<void> writeBulletins(FileSlots& files, const Settings& settings, const HourlyTally& tally,
                                              const ChartScale& scale);

// What writeBulletins would meet on the two bulletins, in its order, without creating, opening
// or removing any file: a failure names the bulletin it was met on.
[[nodiscard]] FileResult<void> checkBulletins(FileSlots& files, const Settings& settings);

}  // namespace horalux
