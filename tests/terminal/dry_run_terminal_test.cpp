// The dry run with standard output on a terminal: the coloured bulletin, in UTF-8, with its
// ANSI codes as they are, exactly the bytes the run then writes to the .CLR file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

struct PtyOutcome {
  int status = -1;
  std::string output;
};

// The program run in its own session with a new pseudo-terminal as its controlling terminal and
// standard output (standard input and error on /dev/null), the terminal's output processing off
// so that the bytes arrive as written; the clock frozen as Board::run freezes it.
PtyOutcome runOnPseudoTerminal(const Board& board, const std::vector<std::string>& arguments) {
  PtyOutcome outcome;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return outcome;
  const std::string slave = ::ptsname(master);

  std::vector<std::string> command = {"env", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
                                      "DONT_FAKE_MONOTONIC=1"};
  if (const auto library = faketimeLibrary(); !library.empty()) {
    command.push_back("LD_PRELOAD=" + library);
    command.emplace_back("FAKETIME=1997-01-03 09:30:00");
  }
  command.push_back(programPath());
  command.insert(command.end(), arguments.begin(), arguments.end());

  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int terminal = ::open(slave.c_str(), O_RDWR);  // the session's controlling terminal now
    termios modes{};
    ::tcgetattr(terminal, &modes);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(terminal, TCSANOW, &modes);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (::chdir(board.root().c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    for (auto& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got > 0) {
      outcome.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;  // EIO once the program's end has closed the terminal's last descriptor
    }
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(DryRunAtATerminal, PrintsTheColouredBulletinTheRunThenWrites) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(21, "09").record(22, "14").bytes());
  const auto dry = runOnPseudoTerminal(board, {"--dry-run"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(board.files(), (std::vector<std::string>{"SF/WORK/CALLERS.LOG", "SF/WORK/HORALUX.CFG"}));
  EXPECT_TRUE(dry.output.starts_with("\f\r\n\x1b[0;36;40;1m")) << dry.output.substr(0, 40);

  ASSERT_EQ(board.run().exitStatus, 0);
  const auto clr = board.read("SF/DISPLAY/HOURS.CLR");
  ASSERT_TRUE(clr);
  EXPECT_EQ(cp437(dry.output), *clr);
}

}  // namespace
}  // namespace horalux::testing
