#include <string>

#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"
#include "run/run_program.hpp"
#include "settings/settings.hpp"

namespace horalux {

int setUpSettings(RunContext& run, std::string_view whyUnread) {
  const std::string file = reportedFileName(SettingsFileName);
  auto asked = askSettings(run.console);
  if (!asked) {
    if (!whyUnread.empty()) tellScheduler(run, file + ": " + std::string(whyUnread));
    if (asked.error().cause == FailureCause::EndlessLine) {
      tellScheduler(run,
                    "standard input: an answer went on for 32 KiB without a line end, taken as the end of the input");
    }
    return reportRunFailure(run, asked.error(), "askSettings", fileDiagnostic(file, asked.error()));
  }
  if (auto written = writeSettings(run.files, *asked); !written) {
    const auto& [failure, target] = written.error();
    return reportRunFailure(run, failure, "writeSettings", fileDiagnostic(target, failure));
  }
  return ExitNormal;
}

int runSetup(RunContext& run) {
  const int status = setUpSettings(run);
  run.console.present();
  return status;
}

}  // namespace horalux
