#pragma once
#include <array>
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

// The lines of the settings file, in their order, for the reader and the writer alike.
inline constexpr std::array<std::string Settings::*, 4> SettingsFileLines = {
    &Settings::boardName, &Settings::bulletinName, &Settings::workDirectory, &Settings::displayDirectory};

[[nodiscard]] Result<Settings> readSettings(FileSlots& files);
[[nodiscard]] Result<Settings> askSettings(TextConsole& console);
// A failure names the settings file.
[[nodiscard]] FileResult<void> writeSettings(FileSlots& files, const Settings& settings);

}  // namespace horalux
