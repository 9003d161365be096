#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "run/run_host.hpp"

namespace horalux {

namespace {

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere left to tell it; the exit status still says it
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

PosixRunHost::PosixRunHost()
    : outputIsTerminal_(::isatty(STDOUT_FILENO) == 1),
      inputIsTerminal_(::isatty(STDIN_FILENO) == 1),
      errorIsTerminal_(::isatty(STDERR_FILENO) == 1) {}

void PosixRunHost::writeOutput(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }

void PosixRunHost::writeError(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

void PosixRunHost::pause() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

void reopenClosedStandardStreams() noexcept {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor, which is this one.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace horalux
