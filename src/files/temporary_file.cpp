#include "files/temporary_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "files/pending_write.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

TemporaryFile::TemporaryFile(UniqueFd fd, std::filesystem::path path) noexcept
    : fd_(std::move(fd)), path_(std::move(path)), ticket_(notePendingWrite(path_.native())) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::move(other.path_)), ticket_(std::exchange(other.ticket_, -1)) {
  other.path_.clear();
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    remove();
    fd_ = std::move(other.fd_);
    path_ = std::exchange(other.path_, {});
    ticket_ = std::exchange(other.ticket_, -1);
  }
  return *this;
}

int TemporaryFile::writeAll(std::string_view& bytes) noexcept { return horalux::writeAll(fd_.get(), bytes); }

int TemporaryFile::flushToDisk() noexcept {
  if (::fsync(fd_.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

int TemporaryFile::renameOver(const std::filesystem::path& target) noexcept {
  if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
  release();
  return 0;
}

void TemporaryFile::remove() noexcept {
  fd_.reset();
  if (!path_.empty()) ::unlink(path_.c_str());
  release();
}

void TemporaryFile::release() noexcept {
  path_.clear();
  forgetPendingWrite(std::exchange(ticket_, -1));
}

}  // namespace horalux
