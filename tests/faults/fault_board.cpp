/*
 * Runs the program on a board with a preloaded fault library, steered through environment
 * variables, and reads back the report file named to it. Two helpers then show what the run left:
 * the contents of the three files it may write, and the names of files that do not belong.
 */
#include "fault_board.hpp"

#include <fstream>
#include <sstream>

namespace horalux::testing {

namespace fs = std::filesystem;

FaultOutcome runWithFaults(const Board& board, const Faults& faults, RunOptions options) {
  // Beside the board's directory, not in it: a root b1 gives b1.faults next to it.
  const fs::path report = board.root().parent_path() / (board.root().filename().string() + ".faults");
  fs::remove(report);

  std::string preload = HORALUX_FAULT_LIBRARY;
  if (options.fakeTime) {
    if (const auto faketime = faketimeLibrary(); !faketime.empty()) {
      preload += ":" + faketime;
      options.extraEnvironment.push_back("FAKETIME=" + *options.fakeTime);
    }
    // Cleared even where no faketime library is found; that run is given no fake time at all.
    options.fakeTime.reset();
  }
  auto& env = options.extraEnvironment;
  env.push_back("LD_PRELOAD=" + preload);
  env.push_back("HORALUX_FAULT_ROOT=" + fs::canonical(board.root()).string());
  env.push_back("HORALUX_FAULT_REPORT=" + report.string());
  env.push_back("HORALUX_FAULT_NTH=" + std::to_string(faults.nth));
  env.push_back("HORALUX_FAULT_KINDS=" + faults.kinds);
  if (faults.error != 0) env.push_back("HORALUX_FAULT_ERRNO=" + std::to_string(faults.error));
  if (faults.signal != 0) env.push_back("HORALUX_FAULT_SIGNAL=" + std::to_string(faults.signal));
  if (!faults.grow.empty()) env.push_back("HORALUX_FAULT_GROW=" + faults.grow.string());
  if (!faults.relinkAt.empty()) {
    env.push_back("HORALUX_FAULT_RELINK_AT=" + faults.relinkAt.string());
    env.push_back("HORALUX_FAULT_RELINK_TO=" + faults.relinkTo);
  }
  // Zero is a cut of its own, so only a negative value leaves the variable unset.
  if (faults.cut >= 0) env.push_back("HORALUX_FAULT_CUT=" + std::to_string(faults.cut));
  if (!faults.readFile.empty()) {
    env.push_back("HORALUX_FAULT_READ_FILE=" + faults.readFile);
    env.push_back("HORALUX_FAULT_READ_AFTER=" + std::to_string(faults.readAfter));
  }

  FaultOutcome outcome;
  outcome.run = board.run(options);
  std::ifstream lines(report);
  // Without a report the loop reads nothing and injected stays empty; "counted 12" gives 12.
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("counted ")) {
      outcome.counted = std::stol(line.substr(8));
    } else {
      outcome.injected.push_back(line);
    }
  }
  fs::remove(report);
  return outcome;
}

BoardFiles boardFiles(const Board& board) {
  return {board.read("SF/WORK/HORALUX.CFG"), board.read("SF/DISPLAY/HOURS.BBS"), board.read("SF/DISPLAY/HOURS.CLR")};
}

std::vector<std::string> strayFiles(const Board& board) {
  std::vector<std::string> stray;
  for (const auto& name : board.files()) {
    // Whole paths are compared, so SF/DISPLAY/HOURS.TMP is stray; an expected file that is absent
    // goes unnoticed here.
    if (name != "SF/WORK/HORALUX.CFG" && name != "SF/WORK/CALLERS.LOG" && name != "SF/DISPLAY/HOURS.BBS" &&
        name != "SF/DISPLAY/HOURS.CLR") {
      stray.push_back(name);
    }
  }
  return stray;
}

}  // namespace horalux::testing
