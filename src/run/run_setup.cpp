#include <new>
#include <optional>
#include <string>

#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"
#include "run/run_program.hpp"
#include "settings/settings.hpp"
#include "text/diagnostic_text.hpp"

namespace horalux {

namespace {

// How many characters of a piped answer a diagnostic shows before "...".
constexpr std::size_t ShownCharacters = 60;

// The first `characters` characters of a piped answer (a character begins at each byte that is
// no UTF-8 continuation byte), then "...", as a diagnostic shows them.
std::string shownAnswer(std::string_view bytes, std::size_t characters) {
  std::size_t begun = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if ((static_cast<unsigned char>(bytes[at]) & 0xC0U) == 0x80U) continue;
    if (begun++ == characters) return diagnosticTextOfHost(bytes.substr(0, at)) + "...";
  }
  return diagnosticTextOfHost(bytes);
}

// "standard input: answer 2 ("Joe, Ann"), the board's name: a comma needs the answer in double
// quotes".
std::string notTakenDiagnostic(const AnswerNotTaken& answer) {
  return "standard input: answer " + std::to_string(answer.number) + " (\"" +
         shownAnswer(answer.given, ShownCharacters) + "\"), " + std::string(answer.question) + ": " +
         diagnosticTextOfHost(answer.why);
}

int askAndWrite(RunContext& run, std::string_view whyUnread, const Settings* current, std::string_view& step) {
  const std::string file = reportedFileName(SettingsFileName);
  auto warn = [&run](std::string_view directory, std::string_view warning) {
    writeDiagnostic(run, warningDiagnostic(directory, warning));
  };
  auto asked = current ? askSettingsAgain(run.console, *current, run.files, warn) : askSettings(run.console);
  if (!asked) {
    const AnswerEnd& end = asked.error();
    if (!whyUnread.empty()) writeDiagnostic(run, file + ": " + std::string(whyUnread));
    if (end.failure.cause == FailureCause::EndlessLine) {
      writeDiagnostic(run,
                      "standard input: an answer went on for 32 KiB without a line end, taken as the end of the input");
    }
    // A keyboard that could not be read at all is named instead of the file it was to fill.
    const bool keyboardRefused = end.failure.cause == FailureCause::KeyboardMode;
    const std::string diagnostic = end.notTaken      ? notTakenDiagnostic(*end.notTaken)
                                   : keyboardRefused ? keyboardModeDiagnostic(end.failure)
                                                     : fileDiagnostic(file, end.failure);
    return reportRunFailure(run, end.failure, "askSettings", diagnostic);
  }
  step = "writeSettings";
  if (auto written = writeSettings(run.files, *asked); !written) {
    const auto& [failure, target] = written.error();
    return reportRunFailure(run, failure, "writeSettings", fileDiagnostic(target, failure));
  }
  return ExitNormal;
}

}  // namespace

int setUpSettings(RunContext& run, std::string_view whyUnread, const Settings* current) {
  std::string_view step = "askSettings";
  try {
    return askAndWrite(run, whyUnread, current, step);
  } catch (const std::bad_alloc&) {
    return reportOutOfMemory(run, step);
  }
}

int runSetup(RunContext& run) {
  // Over a settings file that can be read, the questions start from its values.
  std::optional<Settings> current;
  try {
    if (auto read = readSettings(run.files)) current = std::move(*read);
  } catch (const std::bad_alloc&) {
    run.files.discardAll();
    return reportOutOfMemory(run, "readSettings");
  }
  run.files.discardAll();
  const int status = setUpSettings(run, {}, current ? &*current : nullptr);
  run.console.present();
  return status;
}

}  // namespace horalux
