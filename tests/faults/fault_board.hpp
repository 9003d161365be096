#pragma once
// Runs of the built program on a board with host faults planted by the preloaded library
// (tests/faults/preload/io_faults.cpp), and what such runs may leave behind.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/board.hpp"

namespace horalux::testing {

struct Faults {
  long nth = 0;                    // the Nth counted call fails (0: none)
  std::string kinds;               // e.g. "write,rename"; empty: every kind
  int error = 0;                   // errno instead of the kind's usual one
  int signal = 0;                  // raised at the Nth call instead of failing it
  std::string readFile;            // reads of this file (last name part) break ...
  long readAfter = -1;             // ... with EIO after this many bytes
  std::filesystem::path grow;      // at the Nth call, a read, these bytes are appended to the file read
  long cut = -1;                   // at the Nth call, a read, the file read is cut to this length
  std::filesystem::path relinkAt;  // at the Nth call, this symbolic link (below the root) ...
  std::string relinkTo;            // ... is made to name this instead
};

struct FaultOutcome {
  RunOutcome run;
  std::vector<std::string> injected;  // "kind what", one per fault planted
  long counted = -1;                  // calls counted, when the program ended by exit
};

// The clock is frozen as in Board's runs, but by preloading libfaketime directly: the process
// started is the program itself, so a signal that ends it shows as such.
FaultOutcome runWithFaults(const Board& board, const Faults& faults, RunOptions options = {});

// The files of a board that matter, as bytes (nullopt: absent).
struct BoardFiles {
  std::optional<std::string> settings;
  std::optional<std::string> bbs;
  std::optional<std::string> clr;
};
BoardFiles boardFiles(const Board& board);

// Files below the root other than the settings, the log and the two bulletins: a temporary file
// left behind shows here.
std::vector<std::string> strayFiles(const Board& board);

}  // namespace horalux::testing
