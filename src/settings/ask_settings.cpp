#include "console/ask_answer.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

// Only an answer the settings file can hold is taken; another is refused as an unquoted comma is.
Result<std::string> askStorable(TextConsole& console, std::string_view prompt) {
  return askAnswer(console, prompt, canBeStored);
}

// An empty answer takes the default; every other answer is kept as typed.
Result<std::string> askWithDefault(TextConsole& console, std::string_view prompt, std::string_view fallback) {
  auto answer = askStorable(console, prompt);
  if (answer && answer->empty()) *answer = fallback;
  return answer;
}

}  // namespace

Result<Settings> askSettings(TextConsole& console) {
  console.clearScreen();
  Settings settings;

  auto bulletin = askStorable(console, "Bulletin Name for Output? ");
  if (!bulletin) return std::unexpected(bulletin.error());
  settings.bulletinName = std::move(*bulletin);
  console.showLine("");

  auto board = askStorable(console, "Your BBS Name :> ");
  if (!board) return std::unexpected(board.error());
  settings.boardName = std::move(*board);
  console.showLine("");

  auto work = askWithDefault(console, "BBS Work Dir? (C:\\SF\\WORK Enter=YES) ", DefaultWorkDirectory);
  if (!work) return std::unexpected(work.error());
  settings.workDirectory = std::move(*work);
  console.showLine("");

  auto display = askWithDefault(console, "Display Directory (C:\\SF\\DISPLAY) ", DefaultDisplayDirectory);
  if (!display) return std::unexpected(display.error());
  settings.displayDirectory = std::move(*display);
  return settings;
}

}  // namespace horalux
