#include <new>

#include "bulletin/bulletin_text.hpp"
#include "bulletin/write_bulletins.hpp"
#include "run/bulletin_preview.hpp"
#include "run/diagnostics.hpp"
#include "run/run_phases.hpp"
#include "run/run_program.hpp"

namespace horalux {

namespace {

// In place of writing: the writers' checks, then the bulletin on standard output.
int checkAndShow(RunContext& run, const PhasesMade& made) {
  const auto& [settings, logFile, tally, scale] = made;
  if (auto checked = checkBulletins(run.files, settings); !checked) {
    const auto& [failure, file] = checked.error();
    tellScheduler(run, fileDiagnostic(file, failure));
    return ExitFailureReport;
  }

  // At a terminal the coloured bulletin shows as the board's callers see it.
  const auto form = run.host.outputIsTerminal() ? BulletinForm::Coloured : BulletinForm::Plain;
  // The bulletin is the dry run's one product: not written, it is a failure.
  if (const int error = run.host.writeOutput(bulletinPreview(bulletinText(tally, scale, form))); error != 0) {
    tellScheduler(run, outputDiagnostic(error));
    return ExitFailureReport;
  }
  return ExitNormal;
}

}  // namespace

// The dry run's front end: the run's phases without the questions, the screen (its console is
// unseen) or a file written; each failed phase gives the run's diagnostic and its status. The
// bulletin the run would write is the one output.
int runDryRun(RunContext& run) {
  giveScreenBack(run);  // there is no screen: every line for standard error goes at once

  auto made = runPhases(run);
  if (!made) {
    const auto& failed = made.error();
    tellScheduler(run, failed.diagnostic);
    if (failed.phase == Phase::Settings && !failed.ranOutOfMemory()) {
      tellScheduler(run, "a run would ask the first-run questions (no settings file was written)");
    }
    return failed.status;
  }
  try {
    return checkAndShow(run, *made);
  } catch (const std::bad_alloc&) {
    tellScheduler(run, outOfMemoryDiagnostic("writeBulletins"));
    return ExitFailureReport;
  }
}

}  // namespace horalux
