#include "files/text_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/file_errors.hpp"
#include "files/file_target.hpp"
#include "files/pending_write.hpp"
#include "posix/ending_signals.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

Result<std::unique_ptr<TextWriter>> TextWriter::open(const std::filesystem::path& target) {
  auto place = prepareReplacement(target);
  if (!place) return std::unexpected(place.error());
  // A signal that ends the process between creating the temporary file and noting it for the
  // signal path would leave the file behind: the ending signals wait until it is noted.
  const EndingSignalsHeld held;
  auto temporary = createTemporaryBeside(*place);
  if (!temporary) return std::unexpected(temporary.error());
  return std::unique_ptr<TextWriter>(new TextWriter(temporary->fd, std::move(temporary->path), std::move(place->path)));
}

TextWriter::TextWriter(int fd, std::filesystem::path temporary, std::filesystem::path target)
    : fd_(fd),
      temporary_(std::move(temporary)),
      target_(std::move(target)),
      buffer_(std::make_unique<char[]>(BlockSize)) {
  ticket_ = notePendingWrite(temporary_.native());
}

TextWriter::~TextWriter() { discard(); }

void TextWriter::removeTemporary() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  forgetPendingWrite(ticket_);
  ticket_ = -1;
}

void TextWriter::discard() noexcept {
  removeTemporary();
  open_ = false;
}

std::unexpected<RunFailure> TextWriter::failWith(RunFailure failure) noexcept {
  removeTemporary();
  failure_ = failure;
  // "Disk full" closes the file on the spot; after the others it stays open until closed.
  if (failure.kind == FailureKind::DiskFull) open_ = false;
  return std::unexpected(failure);
}

Result<void> TextWriter::writeOut(const char* bytes, std::size_t count) {
  std::string_view rest(bytes, count);
  if (const int error = writeAll(fd_, rest); error != 0) return failWith(writeFailure(error));
  return {};
}

Result<void> TextWriter::flushBuffer() {
  const std::size_t count = std::exchange(used_, 0);
  return writeOut(buffer_.get(), count);
}

Result<void> TextWriter::writeText(std::string_view text) {
  if (failure_) return std::unexpected(*failure_);
  if (!open_) return fail(FailureKind::BadFileNameOrNumber);
  if (text.size() <= BlockSize - used_) {
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    return {};
  }
  if (auto flushed = flushBuffer(); !flushed) return flushed;
  if (text.size() >= BlockSize) return writeOut(text.data(), text.size());
  std::memcpy(buffer_.get(), text.data(), text.size());
  used_ = text.size();
  return {};
}

Result<void> TextWriter::writeLine(std::string_view text) {
  if (auto written = writeText(text); !written) return written;
  return writeText(LineEnd);
}

Result<void> TextWriter::finish() {
  if (failure_) {
    discard();
    return std::unexpected(*failure_);
  }
  if (!open_) return {};
  if (auto flushed = flushBuffer(); !flushed) return flushed;

  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return failWith(writeFailure(errno));
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return failWith(writeFailure(errno));
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return failWith(writeFailure(errno));
  temporary_.clear();
  forgetPendingWrite(std::exchange(ticket_, -1));
  open_ = false;
  syncDirectoryOf(target_);
  return {};
}

}  // namespace horalux
