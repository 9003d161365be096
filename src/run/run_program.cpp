#include "run/run_program.hpp"

#include <unistd.h>

#include <new>
#include <optional>
#include <string>

#include "bulletin/write_bulletins.hpp"
#include "bulletin/write_html_page.hpp"
#include "console/host_terminal.hpp"
#include "console/title_screen.hpp"
#include "files/host_path.hpp"
#include "files/pending_write.hpp"
#include "posix/posix_io.hpp"
#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"
#include "run/run_phases.hpp"
#include "run/signal_handlers.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

// The missing-log message on the screen; without a terminal nothing is drawn, so it goes as one
// line to standard output, where a scheduler keeps what a run said.
void reportLogMissing(RunContext& run, std::string_view workDirectory, std::string_view diagnostic) {
  showLogMissing(run.console, workDirectory);
  run.console.present();
  if (!run.host.outputIsTerminal()) (void)run.host.writeOutput(logMissingLine(workDirectory) + "\r\n");
  writeDiagnostic(run, diagnostic);
}

// The run's front end for a failed phase: the missing-log message for the log's opening, the
// failure report for the others.
int reportFailedPhase(RunContext& run, const FailedPhase& failed) {
  if (failed.phase == Phase::LogOpening && !failed.ranOutOfMemory()) {
    reportLogMissing(run, failed.settings.workDirectory, failed.diagnostic);
    return failed.status;
  }
  return reportRunFailure(run, failed.failure, failed.step(), failed.diagnostic);
}

// The run's products: the bulletins, then the page a request names. step follows the writer under
// way, for an allocation that fails in it.
int writeOutputs(RunContext& run, const RunRequest& request, const PhasesMade& made, std::string_view& step) {
  const auto& [settings, tally, scale] = made;
  endIfAsked();
  if (auto written = writeBulletins(run.files, settings, tally, scale); !written) {
    const auto& [failure, file] = written.error();
    return reportRunFailure(run, failure, "writeBulletins", fileDiagnostic(file, failure));
  }
  if (request.htmlPage) {
    endIfAsked();
    step = "writeHtmlPage";
    // The page's writer asks, of the very file it would replace, as it opens and before its rename.
    std::optional<std::string> boardFile;
    const auto mayReplace = [&](const FileIdentity& file) { return !(boardFile = boardFileOf(run, settings, file)); };
    if (auto page =
            writeHtmlPage(hostPathOf(*request.htmlPage), settings.boardName, tally, scale, run.clock.now(), mayReplace);
        !page) {
      return reportPageFailure(run, *request.htmlPage, page.error(), boardFile);
    }
  }
  run.console.present();
  return ExitNormal;
}

int runSequence(RunContext& run, const RunRequest& request) {
  auto made = runPhases(run);
  // First-run setup: a settings file that cannot be read in any way leads to the questions, the
  // file is written and the run starts over by reading it again. The answers reach the run only
  // through the file.
  while (!made && made.error().phase == Phase::Settings && !made.error().ranOutOfMemory()) {
    // An end of input at the questions first says why the file could not be read.
    if (const int status = setUpSettings(run, made.error().whyUnread); status != ExitNormal) return status;
    run.files.discardAll();
    made = runPhases(run);
  }
  if (!made) return reportFailedPhase(run, made.error());
  std::string_view step = "writeBulletins";
  try {
    return writeOutputs(run, request, *made, step);
  } catch (const std::bad_alloc&) {
    return reportOutOfMemory(run, step);
  }
}

// The end of the line when even the failure report found no memory: every temporary file removed,
// the screen given back (or at least the terminal's modes, by the signal handlers' own steps), one
// fixed line that needs no memory.
int endOutOfMemory(RunContext& run) noexcept {
  run.files.discardAll();
  discardPendingWriteFromSignal();
  try {
    giveScreenBack(run);  // the deferred diagnostics too, if the screen can still be given back
  } catch (const std::bad_alloc&) {
    giveTerminalBackNow();
  }
  std::string_view line = "horalux: out of memory\n";
  (void)writeAll(STDERR_FILENO, line);
  return ExitFailureReport;
}

}  // namespace

int runProgram(RunContext& run, const RunRequest& request) {
  try {
    const int status = [&] {
      switch (request.mode) {
        case RunMode::Setup: return runSetup(run);
        case RunMode::DryRun: return runDryRun(run, request);
        case RunMode::Run: break;
      }
      return runSequence(run, request);
    }();
    // Whatever the sequence, the diagnostics deferred for standard error go out once the screen is gone.
    giveScreenBack(run);
    return status;
  } catch (const std::bad_alloc&) {
    return endOutOfMemory(run);
  }
}

}  // namespace horalux
