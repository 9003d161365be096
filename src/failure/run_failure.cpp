/*
 * Turns a failure value into fixed text. message goes by the kind alone; reason looks at the cause
 * first and falls back to message where the cause has no words of its own. Both return views of
 * string literals, so the text outlives the failure it came from.
 */
#include "failure/run_failure.hpp"

namespace horalux {

std::string_view RunFailure::message() const noexcept {
  switch (kind) {
    case FailureKind::InputPastEndOfFile: return "Input past end of file";
    case FailureKind::FileNotFound: return "File not found";
    case FailureKind::PathNotFound: return "Path not found";
    case FailureKind::PermissionDenied: return "Permission denied";
    case FailureKind::PathFileAccessError: return "Path/File access error";
    case FailureKind::FileAlreadyOpen: return "File already open";
    case FailureKind::BadFileName: return "Bad file name";
    case FailureKind::BadFileNameOrNumber: return "Bad file name or number";
    case FailureKind::IllegalFunctionCall: return "Illegal function call";
    case FailureKind::Overflow: return "Overflow";
    case FailureKind::DivisionByZero: return "Division by zero";
    case FailureKind::TypeMismatch: return "Type mismatch";
    case FailureKind::TooManyFiles: return "Too many files";
    case FailureKind::DiskFull: return "Disk full";
    case FailureKind::OutOfMemory: return "Out of memory";
  }
  // Reached only by a value that is none of the enumerators, since each kind returns above.
  return "Internal error";
}

std::string_view RunFailure::reason() const noexcept {
  switch (cause) {
    case FailureCause::NotPlainFile: return "not a plain file";
    case FailureCause::IoError: return "I/O error";
    case FailureCause::ForeignLink:
      return "Path/File access error: a link on its path belongs to another user in a shared directory";
    case FailureCause::KeptFile: return "Path/File access error: a file that may not be replaced";
    // Listed instead of a default, so that a compiler's switch warning can name a cause left out.
    // PathNotFound with Absent, for instance, gives "Path not found".
    case FailureCause::Unstated:
    case FailureCause::Absent:
    case FailureCause::EndlessLine:
    case FailureCause::KeyboardMode: break;
  }
  return message();
}

}  // namespace horalux
