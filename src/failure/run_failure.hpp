#pragma once
// A failure is a value: the operation that meets it hands it back, and only the run sequence
// decides what follows.
#include <expected>
#include <string>
#include <string_view>

namespace horalux {

enum class FailureKind {
  InputPastEndOfFile,
  FileNotFound,
  PathNotFound,
  PermissionDenied,
  PathFileAccessError,
  FileAlreadyOpen,
  BadFileName,
  BadFileNameOrNumber,
  IllegalFunctionCall,
  Overflow,
  DivisionByZero,
  TypeMismatch,
  TooManyFiles,
  DiskFull,
  OutOfMemory,  // an allocation failed (std::bad_alloc), caught where the run's step is known
};

// What the host told beyond the kind, where the run decides by it or a diagnostic names it. The
// kind alone gives the fixed message text, whatever the cause.
enum class FailureCause : unsigned char {
  Unstated,
  Absent,        // the file, or a directory on its path, is not there (ENOENT)
  NotPlainFile,  // a FIFO, a device or a socket where only a plain file is read
  IoError,       // the host's I/O error (EIO), where the kind would read as the file not being there
  EndlessLine,   // an input line that went on without a line end for longer than is taken
  ForeignLink,   // a link of another user in a shared (sticky, world-writable) directory, not followed
  KeptFile,      // the file a writer would replace is one it must leave alone
  KeyboardMode,  // the keyboard's terminal refused the modes a typed line needs
};

// The host's own words for one of its error codes (errno on POSIX, a Windows code on Windows),
// empty for 0: strerror's on POSIX ("Permission denied"), FormatMessageW's on Windows ("Access is
// denied"), without a closing period or line end (host_error_posix.cpp, host_error_win32.cpp).
[[nodiscard]] std::string hostErrorWords(int hostError);

struct RunFailure {
  FailureKind kind;
  FailureCause cause = FailureCause::Unstated;
  // The host's own error code where a system call's error caused the failure, else 0: errno on
  // POSIX, GetLastError() on Windows; a diagnostic gives the host's words for it (hostWords). It
  // takes part in equality: two failures the host told apart are not the same, though they show
  // the same message.
  int hostError = 0;

  // The fixed message text, for instance "Path not found".
  [[nodiscard]] std::string_view message() const noexcept;
  // What a diagnostic line names: the message, or what the cause says beyond it ("not a plain
  // file", "I/O error", the foreign link or the file that may not be replaced, after the message).
  [[nodiscard]] std::string_view reason() const noexcept;
  // hostErrorWords(hostError).
  [[nodiscard]] std::string hostWords() const { return hostErrorWords(hostError); }
  friend bool operator==(const RunFailure&, const RunFailure&) = default;
};

// The errno a host's error code stands for, where the file layer chooses a failure by it: the
// code itself on POSIX, the nearest errno of a Windows code (errnoOfWin32) on Windows.
[[nodiscard]] int errnoOfHostError(int hostError) noexcept;

template <class T>
using Result = std::expected<T, RunFailure>;

// Shorthand for `return fail(FailureKind::Overflow);` inside a function returning Result<T>.
[[nodiscard]] inline std::unexpected<RunFailure> fail(FailureKind kind,
                                                      FailureCause cause = FailureCause::Unstated) noexcept {
  return std::unexpected(RunFailure{kind, cause});
}

}  // namespace horalux
