/*
 * Text collects in one block-sized buffer and goes to the temporary file when the next piece does
 * not fit, or in finish, which then syncs, closes, checks the target again and renames. The first
 * failure to write or to put the file in place drops the temporary file and is kept, so later
 * writes and finish give it again.
 */
#include "files/text_writer.hpp"

#include <cstring>
#include <utility>

#include "files/file_errors.hpp"
#include "files/stale_temporaries.hpp"

namespace horalux {

Result<std::unique_ptr<TextWriter>> TextWriter::open(const std::filesystem::path& target, ReplacementCheck mayReplace) {
  auto place = prepareReplacement(target, mayReplace);
  if (!place) return std::unexpected(place.error());
  // Where this writer's temporary file goes, a killed run's may have stayed.
  removeStaleTemporaries(place->directory.get());
  auto temporary = createTemporaryBeside(*place);
  if (!temporary) return std::unexpected(temporary.error());
  // Should the writer not come to be, the temporary file is still owned, and goes (before the
  // directory it is in is closed: it was made after it).
  return std::unique_ptr<TextWriter>(new TextWriter(std::move(*place), std::move(*temporary), std::move(mayReplace)));
}

TextWriter::TextWriter(ReplacementPlace place, TemporaryFile temporary, ReplacementCheck mayReplace)
    : directory_(std::move(place.directory)),
      target_(std::move(place.name)),
      mayReplace_(std::move(mayReplace)),
      temporary_(std::move(temporary)),
      buffer_(std::make_unique<char[]>(BlockSize)) {}

TextWriter::~TextWriter() { discard(); }

void TextWriter::discard() noexcept {
  temporary_.remove();
  open_ = false;
}

std::unexpected<RunFailure> TextWriter::failWith(RunFailure failure) noexcept {
  temporary_.remove();
  failure_ = failure;
  // "Disk full" closes the file on the spot; after the others it stays open until closed.
  if (failure.kind == FailureKind::DiskFull) open_ = false;
  return std::unexpected(failure);
}

Result<void> TextWriter::writeOut(const char* bytes, std::size_t count) {
  std::string_view rest(bytes, count);
  if (const int error = temporary_.writeAll(rest); error != 0) return failWith(writeFailure(error));
  return {};
}

Result<void> TextWriter::flushBuffer() {
  // The count is zeroed before the write, so the buffer counts as empty even when the write fails;
  // its bytes stay in place for writeOut.
  const std::size_t count = std::exchange(used_, 0);
  return writeOut(buffer_.get(), count);
}

Result<void> TextWriter::writeText(std::string_view text) {
  // Asked before open_, because "Disk full" clears that too and would otherwise come back as a bad
  // file number.
  if (failure_) return std::unexpected(*failure_);
  if (!open_) return fail(FailureKind::BadFileNameOrNumber);
  // used_ never exceeds BlockSize, so the subtraction cannot wrap. With 65530 bytes held, 6 more
  // still fit and 7 cause a flush.
  if (text.size() <= BlockSize - used_) {
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    return {};
  }
  if (auto flushed = flushBuffer(); !flushed) return flushed;
  // The buffer went out first, so the order of the bytes holds; a text of a block or more skips
  // the copy.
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
  // Already finished or discarded: a repeated call succeeds and changes nothing.
  if (!open_) return {};
  if (auto flushed = flushBuffer(); !flushed) return flushed;

  // The bytes must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (const int error = temporary_.flushToDisk(); error != 0) return failWith(writeFailure(error));
  if (const int error = temporary_.closeBeforeRename(); error != 0) return failWith(writeFailure(error));
  if (auto kept = checkEntryBeforeRename(directory_.get(), target_, mayReplace_); !kept) {
    return failWith(kept.error());
  }
  if (const int error = temporary_.renameOver(target_); error != 0) return failWith(writeFailure(error));
  open_ = false;
  syncDirectory(directory_.get());
  return {};
}

}  // namespace horalux
