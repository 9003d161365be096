#include <new>
#include <optional>
#include <string>

#include "bulletin/bulletin_text.hpp"
#include "bulletin/write_bulletins.hpp"
#include "bulletin/write_html_page.hpp"
#include "files/host_path.hpp"
#include "run/bulletin_preview.hpp"
#include "run/diagnostics.hpp"
#include "run/failure_report.hpp"
#include "run/run_phases.hpp"
#include "run/run_program.hpp"

namespace horalux {

namespace {

// In place of writing: the writers' checks, then the bulletin on standard output, then the page of
// --html FILE made and checked. step follows the check under way, for an allocation that fails.
int checkAndShow(RunContext& run, const RunRequest& request, const PhasesMade& made, std::string_view& step) {
  const auto& [settings, tally, scale] = made;
  if (auto checked = checkBulletins(run.files, settings); !checked) {
    const auto& [failure, file] = checked.error();
    writeDiagnostic(run, fileDiagnostic(file, failure));
    return ExitFailureReport;
  }

  // At a terminal the coloured bulletin shows as the board's callers see it.
  const auto form = run.host.outputIsTerminal() ? BulletinForm::Coloured : BulletinForm::Plain;
  // The bulletin is the dry run's one product: not written, it is a failure.
  if (const int error = run.host.writeOutput(bulletinPreview(bulletinText(tally, scale, form))); error != 0) {
    writeDiagnostic(run, outputDiagnostic(error));
    return ExitFailureReport;
  }
  // The run writes the page once the bulletins are written, and its failure leaves them so: the
  // bulletin above stands, and the status is the run's.
  if (request.htmlPage) {
    step = "writeHtmlPage";
    std::optional<std::string> boardFile;
    const auto mayReplace = [&](const FileIdentity& file) { return !(boardFile = boardFileOf(run, settings, file)); };
    if (auto page =
            checkHtmlPage(hostPathOf(*request.htmlPage), settings.boardName, tally, scale, run.clock.now(), mayReplace);
        !page) {
      return reportPageFailure(run, *request.htmlPage, page.error(), boardFile);
    }
  }
  return ExitNormal;
}

}  // namespace

// The dry run's front end: the run's phases without the questions, the screen (its console is
// unseen) or a file written; each failed phase gives the run's diagnostic and its status. The
// bulletin the run would write is the one output, the page of --html FILE made and checked but
// not written.
int runDryRun(RunContext& run, const RunRequest& request) {
  giveScreenBack(run);  // there is no screen: every line for standard error goes at once

  auto made = runPhases(run);
  if (!made) {
    const auto& failed = made.error();
    writeDiagnostic(run, failed.diagnostic);
    if (failed.phase == Phase::Settings && !failed.ranOutOfMemory()) {
      writeDiagnostic(run, "a run would ask the first-run questions (no settings file was written)");
    }
    return failed.status;
  }
  std::string_view step = "writeBulletins";
  try {
    return checkAndShow(run, request, *made, step);
  } catch (const std::bad_alloc&) {
    writeDiagnostic(run, outOfMemoryDiagnostic(step));
    return ExitFailureReport;
  }
}

}  // namespace horalux
