#include "settings/settings.hpp"

namespace horalux {

FileResult<void> writeSettings(FileSlots& files, const Settings& settings) {
  auto writer = files.openWriter(SettingsFileName);
  if (!writer) return failOn(SettingsFileName, writer.error());

  // Values are written exactly as held, without quotes, board name first.
  for (const std::string* value : {&settings.boardName, &settings.bulletinName,
                                   &settings.workDirectory, &settings.displayDirectory}) {
    if (auto written = (*writer)->writeLine(*value); !written) {
      files.discardAll();
      return failOn(SettingsFileName, written.error());
    }
  }
  if (auto closed = files.closeAll(); !closed) return failOn(SettingsFileName, closed.error());
  return {};
}

}  // namespace horalux
