#include <new>
#include <string>

#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"
#include "run/run_program.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

int askAndWrite(RunContext& run, std::string_view whyUnread, std::string_view& step) {
  const std::string file = reportedFileName(SettingsFileName);
  auto asked = askSettings(run.console);
  if (!asked) {
    if (!whyUnread.empty()) tellScheduler(run, file + ": " + std::string(whyUnread));
    if (asked.error().cause == FailureCause::EndlessLine) {
      tellScheduler(run,
                    "standard input: an answer went on for 32 KiB without a line end, taken as the end of the input");
    }
    // A keyboard that could not be read at all is named instead of the file it was to fill.
    const bool keyboardRefused = asked.error().cause == FailureCause::KeyboardMode;
    return reportRunFailure(
        run, asked.error(), "askSettings",
        keyboardRefused ? keyboardModeDiagnostic(asked.error()) : fileDiagnostic(file, asked.error()));
  }
  step = "writeSettings";
  if (auto written = writeSettings(run.files, *asked); !written) {
    const auto& [failure, target] = written.error();
    return reportRunFailure(run, failure, "writeSettings", fileDiagnostic(target, failure));
  }
  return ExitNormal;
}

}  // namespace

int setUpSettings(RunContext& run, std::string_view whyUnread) {
  std::string_view step = "askSettings";
  try {
    return askAndWrite(run, whyUnread, step);
  } catch (const std::bad_alloc&) {
    return reportRunFailure(run, RunFailure{FailureKind::OutOfMemory}, step, outOfMemoryDiagnostic(step));
  }
}

int runSetup(RunContext& run) {
  const int status = setUpSettings(run);
  run.console.present();
  return status;
}

}  // namespace horalux
