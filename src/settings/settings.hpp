#pragma once
#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "files/file_failure.hpp"
#include "files/file_slots.hpp"

namespace horalux {

inline constexpr std::string_view SettingsFileName = "c:\\sf\\work\\horalux.cfg";
inline constexpr std::string_view DefaultWorkDirectory = "C:\\SF\\WORK";
inline constexpr std::string_view DefaultDisplayDirectory = "C:\\SF\\DISPLAY";

struct Settings {
  std::string boardName;
  std::string bulletinName;
  std::string workDirectory;
  std::string displayDirectory;
  friend bool operator==(const Settings&, const Settings&) = default;
};

[[nodiscard]] Result<Settings> readSettings(FileSlots& files);
[[nodiscard]] Result<Settings> askSettings(TextConsole& console);
// A failure names the settings file.
[[nodiscard]] FileResult<void> writeSettings(FileSlots& files, const Settings& settings);

}  // namespace horalux
