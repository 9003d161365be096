#include "files/file_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_errors.hpp"
#include "posix/posix_io.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

namespace {

class HostFileSource final : public ByteSource {
 public:
  explicit HostFileSource(UniqueFd fd) noexcept : fd_(std::move(fd)) {}

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    const ssize_t count = readRetrying(fd_.get(), buffer.data(), buffer.size());
    if (count < 0) return std::unexpected(readFailure(errno));
    return static_cast<std::size_t>(count);
  }

  [[nodiscard]] Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) override {
    for (;;) {
      const ssize_t count = ::pread(fd_.get(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno != EINTR) return std::unexpected(readFailure(errno));
    }
  }

  [[nodiscard]] std::optional<std::uint64_t> size() const override {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0 || status.st_size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
  }

 private:
  UniqueFd fd_;
};

// Only a plain file is read. A directory is refused as it always was; a FIFO, a device or a socket
// as one too, noted as not a plain file: opening one may wait for good or have effects of its own,
// and reading one may never end.
Result<void> checkPlainFile(const struct stat& status) noexcept {
  if (S_ISDIR(status.st_mode)) return fail(FailureKind::PathFileAccessError);
  if (!S_ISREG(status.st_mode)) return fail(FailureKind::PathFileAccessError, FailureCause::NotPlainFile);
  return {};
}

}  // namespace

Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path) {
  // Looked at before it is opened (links followed), so that nothing but a plain file is opened.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::unexpected(openFailure(errno));
  if (auto plain = checkPlainFile(status); !plain) return std::unexpected(plain.error());

  // Without blocking, and looked at again: the name may have been given to a FIFO meanwhile.
  UniqueFd fd(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return std::unexpected(openFailure(errno));
  if (::fstat(fd.get(), &status) != 0) return fail(FailureKind::PathFileAccessError);
  if (auto plain = checkPlainFile(status); !plain) return std::unexpected(plain.error());
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::unexpected(readFailure(errno));
  return std::make_unique<HostFileSource>(std::move(fd));
}

}  // namespace horalux
