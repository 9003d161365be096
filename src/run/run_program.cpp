#include "run/run_program.hpp"

#include "bulletin/chart_scale.hpp"
#include "bulletin/write_bulletins.hpp"
#include "console/title_screen.hpp"
#include "run/caller_line_progress.hpp"
#include "scan/scan_caller_log.hpp"
#include "settings/settings.hpp"
#include "text/text_ops.hpp"

namespace horalux {

namespace {

// Settings phase and first-run setup: a settings file that cannot be read in any way leads to
// the questions, the file is written and the run starts over by reading it again. The answers
// reach the run only through the file.
std::expected<Settings, int> settleSettings(RunContext& run) {
  for (;;) {
    if (auto settings = readSettings(run.files)) return *settings;
    run.files.discardAll();

    auto asked = askSettings(run.console);
    if (!asked) return std::unexpected(reportRunFailure(run, asked.error(), "askSettings"));
    if (auto written = writeSettings(run.files, *asked); !written) {
      return std::unexpected(reportRunFailure(run, written.error(), "writeSettings"));
    }
    run.files.discardAll();
  }
}

}  // namespace

int runProgram(RunContext& run) {
  auto settings = settleSettings(run);
  if (!settings) return settings.error();

  showTitle(run.console);

  // Log opening: any failure, a name that cannot even be formed included, means no log.
  auto logName = joinTexts(settings->workDirectory, CallerLogName);
  auto log = logName ? run.files.openReader(*logName) : std::unexpected(logName.error());
  if (!log) {
    showLogMissing(run.console, settings->workDirectory);
    run.console.present();
    return ExitNormal;
  }

  CallerLineProgress progress(run.console);
  auto tally = scanCallerLog(**log, run.clock, progress);
  run.files.discardAll();  // the caller log: a reader has nothing to finish
  if (!tally) return reportRunFailure(run, tally.error(), "scanCallerLog");

  auto scale = scaleChart(*tally);
  if (!scale) return reportRunFailure(run, scale.error(), "scaleChart");

  if (auto written = writeBulletins(run.files, *settings, *tally, *scale); !written) {
    return reportRunFailure(run, written.error(), "writeBulletins");
  }
  run.console.present();
  return ExitNormal;
}

}  // namespace horalux
