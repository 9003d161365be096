#pragma once
#include <array>
#include <expected>
#include <optional>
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

// Why the settings file could not be read: the failure of its opening or reading, where an end
// of the data before the fourth value ("Input past end of file") is told apart from a file whose
// lines end with LF alone, which the reader does not take as line ends.
struct SettingsUnread {
  RunFailure failure;
  bool lineFeedsAlone = false;  // it ended too soon and holds an LF that is no part of a CR LF
  // The reason as a diagnostic gives it: "File not found", "the file holds fewer than four
  // values", "its lines end with LF alone", ...
  [[nodiscard]] std::string_view reason() const noexcept;
};

[[nodiscard]] std::expected<Settings, SettingsUnread> readSettings(FileSlots& files);
// Every answer it takes can be stored (canBeStored); others are asked again.
[[nodiscard]] Result<Settings> askSettings(TextConsole& console);
// A failure names the settings file.
[[nodiscard]] FileResult<void> writeSettings(FileSlots& files, const Settings& settings);

// A value as its line of the settings file holds it: plainly when that reads back as the value,
// else within double quotes when that does; nothing when neither does (a NUL, a 1Ah, a quote
// inside a value that needs the quotes).
[[nodiscard]] std::optional<std::string> storedValue(std::string_view value);
[[nodiscard]] bool canBeStored(std::string_view value);

}  // namespace horalux
