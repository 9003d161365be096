#include <unistd.h>

#include <exception>
#include <new>
#include <string_view>

#include "console/host_terminal.hpp"
#include "files/pending_write.hpp"
#include "posix/posix_io.hpp"
#include "run/run_context.hpp"
#include "run/run_host.hpp"
#include "run/run_main.hpp"
#include "run/signal_handlers.hpp"

namespace {

// An exception that no step caught (the run catches std::bad_alloc at each step, and runProgram
// whatever its failure report could not handle): the terminal's modes and the temporary files as
// the signal handlers leave them, and one line that needs no memory.
int endOnException(bool outOfMemory) noexcept {
  horalux::giveTerminalBackNow();
  horalux::discardPendingWriteFromSignal();
  std::string_view line = outOfMemory ? "horalux: out of memory\n" : "horalux: the run ended on an unexpected error\n";
  (void)horalux::writeAll(STDERR_FILENO, line);
  return horalux::ExitFailureReport;
}

// Where an exception would end the process anyway (thrown through a noexcept function, or from a
// destructor while another is under way).
[[noreturn]] void endUncaught() noexcept {
  // With no exception under way the likeliest cause is that even the exception's own memory could
  // not be had (its emergency pool too).
  bool outOfMemory = true;
  if (const auto exception = std::current_exception()) {
    outOfMemory = false;
    try {
      std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (...) {
    }
  }
  ::_exit(endOnException(outOfMemory));
}

int runMain(int argc, char** argv) {
  horalux::ProcessRunHost host;
  return horalux::runWithArguments(host, {argv + 1, argv + argc});
}

}  // namespace

// The settings file is the program's configuration (of the environment only TZ counts, for the
// local time), and the working directory at start, or -C DIR, is the root of drive C:. The
// arguments only choose what is done and where (run/command_line.hpp).
int main(int argc, char** argv) {
  std::set_terminate(endUncaught);
  horalux::reopenClosedStandardStreams();
  horalux::ignoreWriteSignals();
  // Before the console and the handlers exist (the arguments, the drive, the console's own
  // buffers) an allocation may fail too.
  try {
    return runMain(argc, argv);
  } catch (const std::bad_alloc&) {
    return endOnException(true);
  } catch (...) {
    return endOnException(false);
  }
}
