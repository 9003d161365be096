#include "run/run_program.hpp"

namespace horalux {

int runDryRun(RunContext& run) {
  run.host.writeError("horalux: --dry-run is not built yet\n");
  return ExitFailureReport;
}

}  // namespace horalux
