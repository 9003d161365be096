#include "settings/settings.hpp"

namespace horalux {

FileResult<void> writeSettings(FileSlots& files, const Settings& settings) {
  auto writer = files.openWriter(SettingsFileName);
  if (!writer) return failOn(SettingsFileName, writer.error());

  // Values are written exactly as held, without quotes.
  for (std::string Settings::*value : SettingsFileLines) {
    if (auto written = (*writer)->writeLine(settings.*value); !written) {
      files.discardAll();
      return failOn(SettingsFileName, written.error());
    }
  }
  if (auto closed = files.closeAll(); !closed) return failOn(SettingsFileName, closed.error());
  return {};
}

}  // namespace horalux
