#include "run/run_host.hpp"
#include "run/run_main.hpp"
#include "run/signal_handlers.hpp"

// The settings file is the program's configuration (of the environment only TZ counts, for the
// local time), and the working directory at start, or -C DIR, is the root of drive C:. The
// arguments only choose what is done and where (run/command_line.hpp).
int main(int argc, char** argv) {
  return horalux::runGuarded([&] {
    horalux::reopenClosedStandardStreams();
    horalux::ignoreWriteSignals();
    horalux::ProcessRunHost host;
    return horalux::runWithArguments(host, {argv + 1, argv + argc});
  });
}
