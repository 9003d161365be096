#include "run/run_program.hpp"

namespace horalux {

int runSetup(RunContext& run) {
  run.host.writeError("horalux: --setup is not built yet\n");
  return ExitFailureReport;
}

}  // namespace horalux
