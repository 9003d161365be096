#include "settings/settings.hpp"

namespace horalux {

FileResult<void> writeSettings(FileSlots& files, const Settings& settings) {
  auto writer = files.openWriter(SettingsFileName);
  if (!writer) return failOn(SettingsFileName, writer.error());

  // Each value in the form that reads back as it (the questions take no other); a value that no
  // form keeps is written as it is.
  for (std::string Settings::*value : SettingsFileLines) {
    const std::string& text = settings.*value;
    if (auto written = (*writer)->writeLine(storedValue(text).value_or(text)); !written) {
      files.discardAll();
      return failOn(SettingsFileName, written.error());
    }
  }
  if (auto closed = files.closeAll(); !closed) return failOn(SettingsFileName, closed.error());
  return {};
}

}  // namespace horalux
