#include "files/file_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "files/file_errors.hpp"
#include "files/path_walk.hpp"
#include "posix/posix_io.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

namespace {

class HostFileSource final : public ByteSource {
 public:
  // The file is read as it stands now: up to the size it has, so that a log the board goes on
  // writing to cannot keep the reading going.
  HostFileSource(UniqueFd fd, std::uint64_t size) noexcept : fd_(std::move(fd)), size_(size) {}

  // Every read names its offset, so that the scan's workers can read stretches of the file at
  // once, each on a thread of its own, and the reading in order stands where it stood.
  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    auto count = readAt(position_, buffer);
    if (count) position_ += *count;
    return count;
  }

  [[nodiscard]] Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= size_) return 0;
    const ssize_t count =
        preadRetrying(fd_.get(), buffer.data(), within(offset, buffer.size()), static_cast<off_t>(offset));
    if (count < 0) return std::unexpected(readFailure(errno));
    return static_cast<std::size_t>(count);
  }

  [[nodiscard]] std::optional<std::uint64_t> size() const override { return size_; }

 private:
  // At most count bytes from offset that lie within the size the file had when opened.
  [[nodiscard]] std::size_t within(std::uint64_t offset, std::size_t count) const noexcept {
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  }

  UniqueFd fd_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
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
  // Found by the program's own walk, and looked at before it is opened (links followed as they
  // stand), so that nothing but a plain file is opened.
  auto entry = walkToEntry(path.native());
  if (!entry) return std::unexpected(walkFailure(entry.error(), openFailure));
  if (!entry->exists) return std::unexpected(openFailure(ENOENT));
  struct stat status = entry->status;
  if (auto plain = checkPlainFile(status); !plain) return std::unexpected(plain.error());

  // Without blocking, and looked at again: the name may have been given to a FIFO meanwhile (or
  // to a link, which is not followed now).
  UniqueFd fd(openAtRetrying(entry->directory.get(), entry->name.c_str(),
                             O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!fd) return std::unexpected(openFailure(errno == ELOOP ? EACCES : errno));
  if (::fstat(fd.get(), &status) != 0) return fail(FailureKind::PathFileAccessError);
  if (auto plain = checkPlainFile(status); !plain) return std::unexpected(plain.error());
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::unexpected(readFailure(errno));
  return std::make_unique<HostFileSource>(std::move(fd),
                                          static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0)));
}

}  // namespace horalux
