/*
 * Runs a program on a fresh pseudo-terminal and lets a test watch it from the other side. The
 * constructor opens the pair, saves the modes, builds the environment and forks; the child takes
 * the terminal and executes the program. Afterwards the parent types and reads through the master
 * side and asks the terminal side for its modes. The process id stays set until the child is
 * reaped, which decides what the destructor has to do.
 */
#include "pty_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "support/board.hpp"

extern char** environ;

namespace horalux::testing {

PtyRun::PtyRun(const std::filesystem::path& root, const std::vector<std::string>& faultEnvironment,
               bool outputStopped) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&master_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(terminal_, F_SETFD, FD_CLOEXEC);
  ::tcgetattr(terminal_, &before_);
  // Comes after before_ is filled, since the stop character is taken from it, and before the fork,
  // so that even the program's first write meets a stopped terminal.
  if (outputStopped) stopOutput();

  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  environment.push_back(std::string("LD_PRELOAD=") + HORALUX_FAULT_LIBRARY);
  environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  environment.push_back("HORALUX_FAULT_ROOT=" + std::filesystem::canonical(root).string());
  environment.insert(environment.end(), faultEnvironment.begin(), faultEnvironment.end());
  auto command = programCommand(environment);
  // argv and envp point into the strings of command and environment, so neither vector may change
  // from here to the exec.
  std::vector<char*> argv;
  for (auto& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string directory = root.string();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The terminal becomes the controlling terminal of a new session, and the standard streams.
    ::setsid();
    ::ioctl(terminal_, TIOCSCTTY, 0);
    // dup2 leaves close-on-exec off on the copies, so streams 0 to 2 outlive the exec while the
    // original descriptors close.
    for (int stream = 0; stream < 3; ++stream) ::dup2(terminal_, stream);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

PtyRun::~PtyRun() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
  ::close(terminal_);
}

termios PtyRun::modes() const {
  termios now{};
  ::tcgetattr(terminal_, &now);
  return now;
}

void PtyRun::stopOutput() const {
  // The terminal's STOP character, typed: with IXON (on by default) it stops output.
  const char stop = static_cast<char>(before_.c_cc[VSTOP]);
  if (::write(master_, &stop, 1) != 1) throw std::runtime_error("cannot type on the terminal");
}

std::string PtyRun::read(std::chrono::milliseconds timeout) const {
  pollfd wait{master_, POLLIN, 0};
  if (::poll(&wait, 1, static_cast<int>(timeout.count())) <= 0) return {};
  char bytes[65536];
  const ssize_t got = ::read(master_, bytes, sizeof bytes);
  return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
}

void PtyRun::drain() const { [[maybe_unused]] const auto dropped = read(std::chrono::milliseconds(10)); }

std::optional<int> PtyRun::waitForEnd(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The id is spent once reaped; -1 keeps the destructor from killing a process that has since
      // been given the same number.
      pid_ = -1;
      return status;
    }
    // Checked after waitpid, so a timeout of 0 still polls once.
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string modesText(const termios& modes) {
  std::string text;
  // Eight hex digits at most for 32-bit flags, a colon and the NUL take 10 of the 16.
  char part[16];
  for (const tcflag_t flags : {modes.c_iflag, modes.c_oflag, modes.c_cflag, modes.c_lflag}) {
    std::snprintf(part, sizeof part, "%x:", flags);
    text += part;
  }
  for (const cc_t c : modes.c_cc) {
    std::snprintf(part, sizeof part, "%02x", c);
    text += part;
  }
  return text;
}

}  // namespace horalux::testing
