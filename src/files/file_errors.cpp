#include "files/file_errors.hpp"

#include <cerrno>

namespace horalux {

namespace {

// Another program holds the file (busy, in use as a program, locked).
bool isHeldElsewhere(int error) noexcept {
  return error == EBUSY || error == ETXTBSY || error == EAGAIN || error == EWOULDBLOCK;
}

// The file system ran out of room for the bytes.
bool isOutOfRoom(int error) noexcept { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

// Access refused for a reason of permissions or the kind of file.
bool isAccessRefused(int error) noexcept {
  return error == EACCES || error == EPERM || error == EROFS || error == EISDIR;
}

// Said apart where the fixed text would claim that the file is not there.
FailureCause ioCause(int error) noexcept { return error == EIO ? FailureCause::IoError : FailureCause::Unstated; }

}  // namespace

RunFailure readFailure(int error) noexcept {
  return RunFailure{isHeldElsewhere(error) ? FailureKind::PermissionDenied : FailureKind::PathFileAccessError};
}

RunFailure writeFailure(int error) noexcept {
  if (isOutOfRoom(error)) return RunFailure{FailureKind::DiskFull};
  return readFailure(error);
}

RunFailure openFailure(int error) noexcept {
  if (error == ENOENT) return RunFailure{FailureKind::FileNotFound, FailureCause::Absent};
  if (error == ENOTDIR) return RunFailure{FailureKind::PathNotFound};
  if (isHeldElsewhere(error)) return RunFailure{FailureKind::PermissionDenied};
  if (isAccessRefused(error)) return RunFailure{FailureKind::PathFileAccessError};
  return RunFailure{FailureKind::FileNotFound, ioCause(error)};
}

RunFailure lookupFailure(int error, FailureKind missing) noexcept {
  if (error == ENOENT) return RunFailure{missing, FailureCause::Absent};
  if (error == ENOTDIR) return RunFailure{FailureKind::PathNotFound};
  // A directory that may not be searched or listed hides whether the name is there.
  if (isAccessRefused(error)) return RunFailure{FailureKind::PathFileAccessError};
  return RunFailure{missing, ioCause(error)};
}

RunFailure inspectFailure(int error) noexcept {
  if (error == ENOTDIR) return RunFailure{FailureKind::PathNotFound};
  if (isAccessRefused(error)) return RunFailure{FailureKind::PathFileAccessError};
  return RunFailure{FailureKind::TooManyFiles};
}

RunFailure replacementPathFailure(int error) noexcept {
  if (error == ENOENT) return RunFailure{FailureKind::PathNotFound};
  return inspectFailure(error);
}

RunFailure createFailure(int error) noexcept {
  if (error == ENOENT) return RunFailure{FailureKind::PathNotFound};
  const RunFailure opening = openFailure(error);
  // A writer never finds a file missing: whatever else keeps it from being made is "Too many
  // files", a full directory included.
  if (opening.kind != FailureKind::FileNotFound) return opening;
  return RunFailure{FailureKind::TooManyFiles};
}

}  // namespace horalux
