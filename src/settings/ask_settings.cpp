#include <string>

#include "console/ask_answer.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

constexpr std::string_view CallerLogFile = "CALLERS.LOG";

// One question: its text, what its answer is called in a diagnostic, and where the answer goes.
struct Question {
  std::string_view prompt;
  std::string_view name;
  std::string Settings::*value;
};

constexpr Question BulletinQuestion{"Bulletin Name for Output? ", "the bulletin's name", &Settings::bulletinName};
constexpr Question BoardQuestion{"Your BBS Name :> ", "the board's name", &Settings::boardName};
constexpr Question WorkQuestion{"BBS Work Dir? (C:\\SF\\WORK Enter=YES) ", "the work directory",
                                &Settings::workDirectory};
constexpr Question DisplayQuestion{"Display Directory (C:\\SF\\DISPLAY) ", "the display directory",
                                   &Settings::displayDirectory};

// Only an answer the settings file can hold is taken; another is refused as an unquoted comma is.
std::optional<Refusal> storable(std::string_view value) {
  if (auto why = whyNotStorable(value)) return Refusal{std::move(*why)};
  return std::nullopt;
}

// Asks one question into settings; a failure names the question it ended at.
bool ask(TextConsole& console, const Question& question, Settings& settings, AnswerEnd& end, const AnswerCheck& check,
         std::optional<std::string_view> blankKeeps = std::nullopt, std::string_view prompt = {}) {
  auto answer = askAnswer(console, prompt.empty() ? question.prompt : prompt, check, blankKeeps);
  if (!answer) {
    end = std::move(answer.error());
    if (end.notTaken) end.notTaken->question = question.name;
    return false;
  }
  settings.*question.value = std::move(*answer);
  return true;
}

}  // namespace

AnswerResult<Settings> askSettings(TextConsole& console) {
  console.clearScreen();
  Settings settings;
  AnswerEnd end{RunFailure{FailureKind::InputPastEndOfFile}, std::nullopt};

  if (!ask(console, BulletinQuestion, settings, end, storable)) return std::unexpected(std::move(end));
  console.showLine("");
  if (!ask(console, BoardQuestion, settings, end, storable)) return std::unexpected(std::move(end));
  console.showLine("");
  // An empty answer takes the default; every other answer is kept as typed.
  if (!ask(console, WorkQuestion, settings, end, storable)) return std::unexpected(std::move(end));
  if (settings.workDirectory.empty()) settings.workDirectory = DefaultWorkDirectory;
  console.showLine("");
  if (!ask(console, DisplayQuestion, settings, end, storable)) return std::unexpected(std::move(end));
  if (settings.displayDirectory.empty()) settings.displayDirectory = DefaultDisplayDirectory;
  return settings;
}

AnswerResult<Settings> askSettingsAgain(TextConsole& console, const Settings& current, const FileSlots& files,
                                        const DirectoryWarning& warn) {
  console.clearScreen();
  Settings settings;
  AnswerEnd end{RunFailure{FailureKind::InputPastEndOfFile}, std::nullopt};

  // The question's own text, then the value a blank answer keeps.
  auto askKeeping = [&](const Question& question, const AnswerCheck& check) {
    const std::string& kept = current.*question.value;
    const std::string prompt = std::string(question.prompt) + "[" + kept + "] ";
    return ask(console, question, settings, end, check, kept, prompt);
  };
  // Taken only when it can be stored and a run can use it by its name; a directory that is not
  // there is taken with a warning, since it may be made before the next run.
  auto usable = [](auto fault) -> AnswerCheck {
    return [fault](std::string_view value) -> std::optional<Refusal> {
      if (auto refused = storable(value)) return refused;
      if (auto why = fault(value)) return Refusal{std::move(*why), true};
      return std::nullopt;
    };
  };
  auto directory = [&](std::string_view name, auto fileInIt) {
    return usable([&files, &warn, name, fileInIt](std::string_view value) -> std::optional<std::string> {
      const std::string file = fileInIt();
      if (auto why = directoryFault(value, file)) return why;
      if (auto found = files.findDirectory(value); !found && found.error().kind == FailureKind::PathNotFound) {
        std::string warning = "the directory is not there (Path not found); kept as ";
        warning += name;
        if (holdsHostPath(value)) warning += HostPathHint;
        warn(reportedFileName(std::string(value) + "\\"), warning);
      }
      return std::nullopt;
    });
  };

  if (!askKeeping(BulletinQuestion, usable(bulletinNameFault))) return std::unexpected(std::move(end));
  console.showLine("");
  if (!askKeeping(BoardQuestion, storable)) return std::unexpected(std::move(end));
  console.showLine("");
  if (!askKeeping(WorkQuestion, directory(WorkQuestion.name, [] { return std::string(CallerLogFile); }))) {
    return std::unexpected(std::move(end));
  }
  console.showLine("");
  if (!askKeeping(DisplayQuestion,
                  directory(DisplayQuestion.name, [&settings] { return settings.bulletinName + ".BBS"; }))) {
    return std::unexpected(std::move(end));
  }
  return settings;
}

}  // namespace horalux
