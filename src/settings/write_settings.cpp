#include "settings/settings.hpp"

namespace horalux {

Result<void> writeSettings(FileSlots& files, const Settings& settings) {
  auto writer = files.openWriter(SettingsFileName);
  if (!writer) return std::unexpected(writer.error());

  // Values are written exactly as held, without quotes, board name first.
  for (const std::string* value : {&settings.boardName, &settings.bulletinName,
                                   &settings.workDirectory, &settings.displayDirectory}) {
    if (auto written = (*writer)->writeLine(*value); !written) {
      files.discardAll();
      return written;
    }
  }
  return files.closeAll();
}

}  // namespace horalux
