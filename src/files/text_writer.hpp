#pragma once
// Writes a text file that replaces its target atomically: the bytes go to a temporary file in the
// target's directory, which closing flushes to disk and renames over the target.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "files/file_target.hpp"
#include "files/temporary_file.hpp"
#include "posix/unique_fd.hpp"

namespace horalux {

class TextWriter {
 public:
  // Bytes are written to the temporary file in blocks of this size.
  static constexpr std::size_t BlockSize = std::size_t{64} * 1024;
  // What ends every line written.
  static constexpr std::string_view LineEnd = "\r\n";

  // Finds the target once (its links followed as they stand, its directory kept open from then on),
  // checks that it may be replaced, removes the stale temporary files of killed runs from its
  // directory (removeStaleTemporaries) and creates the temporary file beside it. The target is a
  // host path; a symbolic link is replaced at the file it points to when the writer opens.
  // mayReplace, when given, is asked of the file found, now and right before the rename: a file
  // it refuses is left alone ("Path/File access error", FailureCause::KeptFile).
  [[nodiscard]] static Result<std::unique_ptr<TextWriter>> open(const std::filesystem::path& target,
                                                                ReplacementCheck mayReplace = {});

  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // An unfinished writer is discarded: its target stays as it was.
  ~TextWriter();

  [[nodiscard]] Result<void> writeText(std::string_view text);
  // text followed by LineEnd.
  [[nodiscard]] Result<void> writeLine(std::string_view text);

  // Writes the rest, flushes the file to disk and renames it over the target. A writer whose
  // write has failed is never put in place: it gives that failure again.
  [[nodiscard]] Result<void> finish();

  // Removes the temporary file; the target stays exactly as it was. Never fails.
  void discard() noexcept;

  // True until the writer is finished or discarded, or closed at once by "Disk full".
  [[nodiscard]] bool isOpen() const noexcept { return open_; }

  // The temporary file's name in the target's directory while the writer holds one (for tests).
  [[nodiscard]] const std::string& temporaryName() const noexcept { return temporary_.name(); }

 private:
  TextWriter(ReplacementPlace place, TemporaryFile temporary, ReplacementCheck mayReplace);

  [[nodiscard]] Result<void> writeOut(const char* bytes, std::size_t count);
  [[nodiscard]] Result<void> flushBuffer();
  // Drops the temporary file and keeps the failure for every later call.
  [[nodiscard]] std::unexpected<RunFailure> failWith(RunFailure failure) noexcept;

  // Declared before the temporary file, which borrows it: it stays open until that is gone.
  UniqueFd directory_;
  std::string target_;  // the name of the file to replace in directory_
  ReplacementCheck mayReplace_;
  TemporaryFile temporary_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool open_ = true;
  std::optional<RunFailure> failure_;
};

}  // namespace horalux
