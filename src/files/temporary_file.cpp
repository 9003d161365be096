#include "files/temporary_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/pending_write.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

TemporaryFile::TemporaryFile(UniqueFd fd, int directory, std::string name, int ticket) noexcept
    : fd_(std::move(fd)), directory_(directory), name_(std::move(name)), ticket_(ticket) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      directory_(other.directory_),
      name_(std::exchange(other.name_, {})),
      ticket_(std::exchange(other.ticket_, -1)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    remove();
    fd_ = std::move(other.fd_);
    directory_ = other.directory_;
    name_ = std::exchange(other.name_, {});
    ticket_ = std::exchange(other.ticket_, -1);
  }
  return *this;
}

int TemporaryFile::writeAll(std::string_view& bytes) noexcept { return horalux::writeAll(fd_.get(), bytes); }

int TemporaryFile::flushToDisk() noexcept {
  if (::fsync(fd_.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

int TemporaryFile::renameOver(const std::string& target) noexcept {
  if (::renameat(directory_, name_.c_str(), directory_, target.c_str()) != 0) return errno;
  release();
  return 0;
}

void TemporaryFile::remove() noexcept {
  fd_.reset();
  if (!name_.empty()) ::unlinkat(directory_, name_.c_str(), 0);
  release();
}

void TemporaryFile::release() noexcept {
  name_.clear();
  forgetPendingWrite(std::exchange(ticket_, -1));
}

}  // namespace horalux
