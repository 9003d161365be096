#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "posix/posix_io.hpp"
#include "posix/unique_fd.hpp"
#include "run/run_host.hpp"

namespace horalux {

ProcessRunHost::ProcessRunHost()
    : outputIsTerminal_(isControllingTerminal(STDOUT_FILENO)),
      inputIsTerminal_(::isatty(STDIN_FILENO) == 1),
      errorIsTerminal_(::isatty(STDERR_FILENO) == 1) {}

int ProcessRunHost::writeOutput(std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes); }

// A failed write to standard error leaves nowhere to report it; the exit status still says it.

void ProcessRunHost::writeError(std::string_view bytes) { (void)writeAll(STDERR_FILENO, bytes); }

void ProcessRunHost::pause() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

void reopenClosedStandardStreams() noexcept {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor, which is this one: kept, not closed.
    UniqueFd opened(openRetrying("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY));
    if (opened.get() == fd) {
      (void)opened.release();
    } else if (opened) {
      ::dup2(opened.get(), fd);
    }
  }
}

}  // namespace horalux
