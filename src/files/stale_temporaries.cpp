#include "files/stale_temporaries.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "files/temporary_name.hpp"
#include "posix/directory_stream.hpp"
#include "posix/posix_io.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

namespace {

// Signal 0 only probes. EPERM means the process exists but belongs to someone else, so ESRCH alone
// counts as gone.
bool processIsGone(pid_t pid) noexcept { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Whole seconds are fine enough for an age of minutes; a file changed in the future is young.
bool changedLongAgo(const struct stat& status) noexcept {
  const time_t now = ::time(nullptr);
  return now != static_cast<time_t>(-1) && std::chrono::seconds(now - status.st_mtime) > StaleTemporaryAge;
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& directory) noexcept {
  const UniqueFd opened(openRetrying(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened) removeStaleTemporaries(opened.get());
}

void removeStaleTemporaries(int directory) noexcept {
  // A stream of its own: the directory's descriptor stays its owner's.
  const int listed = openAtRetrying(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  const DirectoryStream stream(::fdopendir(listed));
  if (!stream) {
    ::close(listed);
    return;
  }
  const int fd = ::dirfd(stream.get());
  while (const dirent* entry = ::readdir(stream.get())) {
    const auto pid = temporaryNameProcess(entry->d_name);
    if (!pid || !processIsGone(*pid)) continue;
    struct stat status {};
    if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode) || !changedLongAgo(status)) continue;
    (void)::unlinkat(fd, entry->d_name, 0);
  }
}

}  // namespace horalux
