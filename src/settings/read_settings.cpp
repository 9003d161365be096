#include "settings/settings.hpp"

namespace horalux {

namespace {

// Whether the settings file holds an LF that is no part of a CR LF: the lines as the reader takes
// them (a CR ends one, an LF alone does not) keep such LFs.
bool holdsLineFeedsAlone(FileSlots& files) {
  auto reader = files.openReader(SettingsFileName);
  if (!reader) return false;
  bool found = false;
  for (auto line = (*reader)->readLine(); line && !found; line = (*reader)->readLine()) {
    found = line->find('\n') != std::string_view::npos;
  }
  files.discardAll();
  return found;
}

}  // namespace

std::string_view SettingsUnread::reason() const noexcept {
  if (failure.kind != FailureKind::InputPastEndOfFile) return failure.reason();
  return lineFeedsAlone ? "its lines end with LF alone" : "the file holds fewer than four values";
}

std::expected<Settings, SettingsUnread> readSettings(FileSlots& files) {
  auto reader = files.openReader(SettingsFileName);
  if (!reader) return std::unexpected(SettingsUnread{reader.error()});

  Settings settings;
  for (std::string Settings::*value : SettingsFileLines) {
    auto field = (*reader)->readField();
    if (!field) {
      // Released at once: the first-run setup replaces this very file.
      files.discardAll();
      SettingsUnread unread{field.error()};
      if (unread.failure.kind == FailureKind::InputPastEndOfFile) unread.lineFeedsAlone = holdsLineFeedsAlone(files);
      return std::unexpected(unread);
    }
    (settings.*value).assign(*field);
  }
  if (auto closed = files.closeAll(); !closed) return std::unexpected(SettingsUnread{closed.error()});
  return settings;
}

}  // namespace horalux
