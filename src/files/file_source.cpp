#include "files/file_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_errors.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

namespace {

class HostFileSource final : public ByteSource {
 public:
  explicit HostFileSource(int fd) noexcept : fd_(fd) {}
  HostFileSource(const HostFileSource&) = delete;
  HostFileSource& operator=(const HostFileSource&) = delete;
  ~HostFileSource() override { ::close(fd_); }

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    for (;;) {
      const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno != EINTR) return std::unexpected(readFailure(errno));
    }
  }

  [[nodiscard]] std::optional<std::uint64_t> size() const override {
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || status.st_size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
  }

 private:
  int fd_;
};

}  // namespace

Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path) {
  const int fd = openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::unexpected(openFailure(errno));

  // Opening a directory for reading succeeds on the host; as a text file it is refused.
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return fail(FailureKind::PathFileAccessError);
  }
  return std::make_unique<HostFileSource>(fd);
}

}  // namespace horalux
