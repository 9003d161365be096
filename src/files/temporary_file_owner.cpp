// What a temporary file's owner does on every host: it takes the file over, hands it on, and lets
// go of it once it is renamed or removed. The calls on the file itself are the host's
// (temporary_file.cpp, temporary_file_win32.cpp).
#include <utility>

#include "files/pending_write.hpp"
#include "files/temporary_file.hpp"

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

void TemporaryFile::release() noexcept {
  name_.clear();
  forgetPendingWrite(std::exchange(ticket_, -1));
}

}  // namespace horalux
