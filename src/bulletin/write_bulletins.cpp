/*
 * Forms the two bulletin names from the settings, then writes, checks or lists them. The three
 * public functions walk one table, so they agree on names and order. Writing and checking stop at
 * the first failure; one on the coloured bulletin comes when the plain one is already closed.
 */
#include "bulletin/write_bulletins.hpp"

#include <array>
#include <utility>

#include "bulletin/bulletin_text.hpp"
#include "text/text_ops.hpp"

namespace horalux {
namespace {

constexpr std::string_view PlainExtension = ".BBS";
constexpr std::string_view ColourExtension = ".CLR";
// The order here is the order of writing, checking and listing.
constexpr std::array BulletinFiles = {std::pair{PlainExtension, BulletinForm::Plain},
                                      std::pair{ColourExtension, BulletinForm::Coloured}};

// Directory "C:\BBS" and name "HOURS" give "C:\BBS\HOURS.BBS"; an empty directory gives
// "\HOURS.BBS". Each join runs only if the one before it succeeded, so the first error is the one
// returned.
Result<std::string> bulletinFileName(const Settings& settings, std::string_view extension) {
  // The directory as stored, always one "\" more, whatever it ends with.
  auto name = joinTexts(settings.displayDirectory, "\\");
  if (name) name = joinTexts(*name, settings.bulletinName);
  if (name) name = joinTexts(*name, extension);
  return name;
}

// Opens name in slot 1, writes the bulletin and closes it.
Result<void> writeBulletin(FileSlots& files, std::string_view name, BulletinForm form, const HourlyTally& tally,
                           const ChartScale& scale) {
  auto writer = files.openWriter(name);
  if (!writer) return std::unexpected(writer.error());
  if (auto written = (*writer)->writeText(bulletinText(tally, scale, form)); !written) {
    files.discardAll();
    return written;
  }
  // The close can fail as well, so its result is passed on: success means written and closed.
  return files.closeAll();
}

}  // namespace

FileResult<void> writeBulletins(FileSlots& files, const Settings& settings, const HourlyTally& tally,
                                const ChartScale& scale) {
  // The plain bulletin is complete and closed before the coloured one is opened.
  for (const auto& [extension, form] : BulletinFiles) {
    const auto name = bulletinFileName(settings, extension);
    // No full name exists at this point, so the failure carries the directory instead.
    if (!name) return failOn(settings.displayDirectory, name.error());
    if (auto written = writeBulletin(files, *name, form, tally, scale); !written) {
      return failOn(*name, written.error());
    }
  }
  return {};
}

std::vector<std::string> bulletinFileNames(const Settings& settings) {
  std::vector<std::string> names;
  for (const auto& [extension, form] : BulletinFiles) {
    if (auto name = bulletinFileName(settings, extension)) names.push_back(std::move(*name));
  }
  return names;
}

FileResult<void> checkBulletins(FileSlots& files, const Settings& settings) {
  for (const auto& [extension, form] : BulletinFiles) {
    const auto name = bulletinFileName(settings, extension);
    if (!name) return failOn(settings.displayDirectory, name.error());
    // Failures are tied to names just as in writeBulletins; keep the two loops in step.
    if (auto checked = files.checkWriter(*name); !checked) return failOn(*name, checked.error());
  }
  return {};
}

}  // namespace horalux
