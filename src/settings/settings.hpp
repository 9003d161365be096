#pragma once
#include <array>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/ask_answer.hpp"
#include "console/text_console.hpp"
#include "files/file_failure.hpp"
#include "files/file_slots.hpp"

namespace horalux {

inline constexpr std::string_view SettingsFileName = "c:\\sf\\work\\horalux.cfg";
inline constexpr std::string_view DefaultWorkDirectory = "C:\\SF\\WORK";
inline constexpr std::string_view DefaultDisplayDirectory = "C:\\SF\\DISPLAY";
// What a diagnostic about a directory setting adds when the setting holds a host path (a "/"), the
// likeliest mistake of a new operator: how the names are read.
inline constexpr std::string_view HostPathHint =
    " (the settings hold DOS names, and the directory horalux starts in is C:\\)";
[[nodiscard]] constexpr bool holdsHostPath(std::string_view directory) noexcept {
  return directory.find('/') != std::string_view::npos;
}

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

// The first-run questions. Every answer they take can be stored (canBeStored); another is asked
// again at a terminal and ends piped answers (askAnswer), the failure naming its question.
[[nodiscard]] AnswerResult<Settings> askSettings(TextConsole& console);

// A directory that an answer names and that is not there: its complete DOS form and the warning.
using DirectoryWarning = std::function<void(std::string_view directory, std::string_view warning)>;

// The setup's questions over the current settings: each shows its current value in brackets
// after the question's text, a blank answer keeps it and two double quotes empty it. An answer a
// run could not use by its name (bulletinNameFault, directoryFault) is refused with its reason;
// a directory that is not there is taken, and warn is called.
[[nodiscard]] AnswerResult<Settings> askSettingsAgain(TextConsole& console, const Settings& current,
                                                      const FileSlots& files, const DirectoryWarning& warn);
// A failure names the settings file.
[[nodiscard]] FileResult<void> writeSettings(FileSlots& files, const Settings& settings);

// A value as its line of the settings file holds it: plainly when that reads back as the value,
// else within double quotes when that does; nothing when neither does (a NUL, a 1Ah, a quote
// inside a value that needs the quotes).
[[nodiscard]] std::optional<std::string> storedValue(std::string_view value);
[[nodiscard]] bool canBeStored(std::string_view value);
// Why a value cannot be stored; nothing when it can.
[[nodiscard]] std::optional<std::string> whyNotStorable(std::string_view value);

// Why a run could not use a bulletin name, by the name alone: ".BBS" and ".CLR" after it make no
// DOS file name ("TOOLONGNAX", "HOURS.X", the empty name); nothing when they do.
[[nodiscard]] std::optional<std::string> bulletinNameFault(std::string_view name);
// Why a run could not use a directory by its name: with "\" and fileInIt after it, it makes no
// DOS name on drive C: (another drive, a character DOS names cannot hold, a part that is no DOS
// name, over 129 characters); nothing when it does.
[[nodiscard]] std::optional<std::string> directoryFault(std::string_view directory, std::string_view fileInIt);

}  // namespace horalux
