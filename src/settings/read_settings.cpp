#include "settings/settings.hpp"

namespace horalux {

Result<Settings> readSettings(FileSlots& files) {
  auto reader = files.openReader(SettingsFileName);
  if (!reader) return std::unexpected(reader.error());

  Settings settings;
  // The lines of the file, in their order: board name first.
  for (std::string* value : {&settings.boardName, &settings.bulletinName, &settings.workDirectory,
                             &settings.displayDirectory}) {
    auto field = (*reader)->readField();
    if (!field) {
      // Released at once: the first-run setup replaces this very file.
      (void)files.closeAll();
      return std::unexpected(field.error());
    }
    value->assign(*field);
  }
  if (auto closed = files.closeAll(); !closed) return std::unexpected(closed.error());
  return settings;
}

}  // namespace horalux
