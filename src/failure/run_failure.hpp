#pragma once
// A failure is a value: the operation that meets it hands it back, and only the run sequence
// decides what follows.
#include <expected>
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
};

struct RunFailure {
  FailureKind kind;

  // The fixed message text, for instance "Path not found".
  [[nodiscard]] std::string_view message() const noexcept;
  friend bool operator==(const RunFailure&, const RunFailure&) = default;
};

template <class T>
using Result = std::expected<T, RunFailure>;

// Shorthand for `return fail(FailureKind::Overflow);` inside a function returning Result<T>.
[[nodiscard]] inline std::unexpected<RunFailure> fail(FailureKind kind) noexcept {
  return std::unexpected(RunFailure{kind});
}

}  // namespace horalux
