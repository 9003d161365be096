#pragma once
#include <memory>

#include "console/text_console.hpp"

namespace horalux {

// The console of this process: the screen model shown on the controlling terminal when there is
// one (kept unseen otherwise), lines typed at the terminal or read from standard input. The
// terminal's steps for the signal handlers are in host_terminal.hpp; main installs the handlers
// before it makes the console.
[[nodiscard]] std::unique_ptr<TextConsole> makeHostConsole();

// A console that shows nothing and leaves the terminal alone, for a run that draws no screen and
// asks no question (the dry run): its keyboard has no line to give.
[[nodiscard]] std::unique_ptr<TextConsole> makeUnseenConsole();

}  // namespace horalux
