#include <new>
#include <string>

#include "console/utf8_decoder.hpp"
#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"
#include "run/run_program.hpp"
#include "settings/settings.hpp"
#include "text/cp437.hpp"

namespace horalux {

namespace {

// How many characters of a piped answer a diagnostic shows before "...".
constexpr std::size_t ShownCharacters = 60;

void escapeByte(std::string& out, unsigned char byte) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  out += "\\x";
  out += Hex[byte >> 4];
  out += Hex[byte & 0xF];
}

// Bytes that came from outside as a diagnostic shows them: valid UTF-8 as it is, the C0
// controls, DEL, the C1 controls and invalid bytes as \xHH, so no line can drive the terminal;
// at most `characters` characters, then "...".
std::string shownInput(std::string_view bytes, std::size_t characters = std::string::npos) {
  std::string out;
  std::size_t count = 0;
  bool cut = false;
  std::size_t start = 0;  // where the unit being decoded began
  std::size_t at = 0;
  Utf8Decoder decoder;
  auto emit = [&](DecodedUnit unit) {
    if (cut) return;
    if (count == characters) {
      cut = true;
      return;
    }
    ++count;
    const char32_t c = unit.value;
    if (unit.rawByte) {
      escapeByte(out, static_cast<unsigned char>(c));
      ++start;
      return;
    }
    const std::string_view encoded = bytes.substr(start, at + 1 - start);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      for (const char b : encoded) escapeByte(out, static_cast<unsigned char>(b));
    } else {
      out += encoded;
    }
    start = at + 1;
  };
  for (at = 0; at < bytes.size(); ++at) decoder.feed(static_cast<unsigned char>(bytes[at]), emit);
  at = bytes.size() - 1;
  decoder.flush(emit);
  if (cut) out += "...";
  return out;
}

// A CP437 text of the settings as a diagnostic shows it: in UTF-8, the controls as \xHH.
std::string shownCp437(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      escapeByte(out, byte);
    } else {
      out += cp437GlyphUtf8(byte);
    }
  }
  return out;
}

// "standard input: answer 2 ("Joe, Ann"), the board's name: a comma needs the answer in double
// quotes".
std::string notTakenDiagnostic(const AnswerNotTaken& answer) {
  return "standard input: answer " + std::to_string(answer.number) + " (\"" +
         shownInput(answer.given, ShownCharacters) + "\"), " + std::string(answer.question) + ": " +
         shownInput(answer.why);
}

int askAndWrite(RunContext& run, std::string_view whyUnread, const Settings* current, std::string_view& step) {
  const std::string file = reportedFileName(SettingsFileName);
  auto warn = [&run](std::string_view directory, std::string_view warning) {
    tellScheduler(run, shownCp437(directory) + ": warning: " + std::string(warning));
  };
  auto asked = current ? askSettingsAgain(run.console, *current, run.files, warn) : askSettings(run.console);
  if (!asked) {
    const AnswerEnd& end = asked.error();
    if (!whyUnread.empty()) tellScheduler(run, file + ": " + std::string(whyUnread));
    if (end.failure.cause == FailureCause::EndlessLine) {
      tellScheduler(run,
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
    return reportRunFailure(run, RunFailure{FailureKind::OutOfMemory}, step, outOfMemoryDiagnostic(step));
  }
}

int runSetup(RunContext& run) {
  // Over a settings file that can be read, the questions start from its values.
  auto current = readSettings(run.files);
  run.files.discardAll();
  const int status = setUpSettings(run, {}, current ? &*current : nullptr);
  run.console.present();
  return status;
}

}  // namespace horalux
