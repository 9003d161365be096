#pragma once
#include <string>
#include <vector>

#include "bulletin/chart_scale.hpp"
#include "files/file_failure.hpp"
#include "files/file_slots.hpp"
#include "scan/hourly_tally.hpp"
#include "settings/settings.hpp"

namespace horalux {

// displayDirectory + "\" + bulletinName + ".BBS", then the same with ".CLR". A failure names the
// bulletin it was met on.
[[nodiscard]] FileResult<void> writeBulletins(FileSlots& files, const Settings& settings, const HourlyTally& tally,
                                              const ChartScale& scale);

// The two bulletins' DOS names, .BBS then .CLR, as writeBulletins forms them; a name that cannot
// be formed is left out.
[[nodiscard]] std::vector<std::string> bulletinFileNames(const Settings& settings);

// What writeBulletins would meet on the two bulletins, in its order, without creating, opening
// or removing any file: a failure names the bulletin it was met on.
[[nodiscard]] FileResult<void> checkBulletins(FileSlots& files, const Settings& settings);

}  // namespace horalux
