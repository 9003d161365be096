#pragma once
// What every step of a run works with: the console, the board's files, the clock, the host
// streams, and the lines for standard error that wait for the screen's end.
#include <string>

#include "console/text_console.hpp"
#include "files/file_slots.hpp"
#include "run/run_host.hpp"
#include "text/clock.hpp"

namespace horalux {

inline constexpr int ExitNormal = 0;
inline constexpr int ExitFailureReport = 1;

struct RunContext {
  TextConsole& console;
  FileSlots& files;
  const Clock& clock;
  RunHost& host;
  // The diagnostic lines for standard error that wait for the screen's end (writeDiagnostic).
  std::string deferredDiagnostics{};
  bool screenGivenBack = false;
};

}  // namespace horalux
