#include "settings/settings.hpp"

namespace horalux {

Result<Settings> readSettings(FileSlots& files) {
  auto reader = files.openReader(SettingsFileName);
  if (!reader) return std::unexpected(reader.error());

  Settings settings;
  for (std::string Settings::*value : SettingsFileLines) {
    auto field = (*reader)->readField();
    if (!field) {
      // Released at once: the first-run setup replaces this very file.
      (void)files.closeAll();
      return std::unexpected(field.error());
    }
    (settings.*value).assign(*field);
  }
  if (auto closed = files.closeAll(); !closed) return std::unexpected(closed.error());
  return settings;
}

}  // namespace horalux
