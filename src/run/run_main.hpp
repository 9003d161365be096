#pragma once
// What main does on every host once the process is sound: the arguments read, drive C: found, the
// signal handlers installed, and the run.
#include <exception>
#include <new>
#include <span>

#include "run/run_host.hpp"

namespace horalux {

// The arguments after the program's name, in UTF-8. Returns the exit status.
[[nodiscard]] int runWithArguments(RunHost& host, std::span<const char* const> arguments);

// An exception that no step caught (the run catches std::bad_alloc at each step, and runProgram
// whatever its failure report could not handle): the terminal's modes and the temporary files as
// the signal handlers leave them, and one line that needs no memory. Returns the exit status.
[[nodiscard]] int endOnException(bool outOfMemory) noexcept;
// Where an exception would end the process anyway (thrown through a noexcept function, or from a
// destructor while another is under way): std::terminate's handler.
[[noreturn]] void endUncaught() noexcept;

// main's body on every host, run so that no exception leaves main: before the console and the
// handlers exist (the arguments, the drive, the console's own buffers) an allocation may fail too.
template <class Body>
int runGuarded(Body body) noexcept {
  std::set_terminate(endUncaught);
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return endOnException(true);
  } catch (...) {
    return endOnException(false);
  }
}

}  // namespace horalux
