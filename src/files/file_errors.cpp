#include "files/file_errors.hpp"

#include <cerrno>

// Windows' C library has no disk quota error: a full quota is a full disk there.
#ifndef EDQUOT
#define EDQUOT ENOSPC
#endif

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

// Every failure made here keeps the host's number, so that its diagnostic can give its words.
RunFailure fromHost(FailureKind kind, int error, FailureCause cause = FailureCause::Unstated) noexcept {
  return RunFailure{kind, cause, error};
}

}  // namespace

RunFailure readFailure(int error) noexcept {
  return fromHost(isHeldElsewhere(error) ? FailureKind::PermissionDenied : FailureKind::PathFileAccessError, error);
}

RunFailure writeFailure(int error) noexcept {
  if (isOutOfRoom(error)) return fromHost(FailureKind::DiskFull, error);
  return readFailure(error);
}

RunFailure openFailure(int error) noexcept {
  if (error == ENOENT) return fromHost(FailureKind::FileNotFound, error, FailureCause::Absent);
  if (error == ENOTDIR) return fromHost(FailureKind::PathNotFound, error);
  if (isHeldElsewhere(error)) return fromHost(FailureKind::PermissionDenied, error);
  if (isAccessRefused(error)) return fromHost(FailureKind::PathFileAccessError, error);
  return fromHost(FailureKind::FileNotFound, error, ioCause(error));
}

RunFailure lookupFailure(int error, FailureKind missing) noexcept {
  if (error == ENOENT) return fromHost(missing, error, FailureCause::Absent);
  if (error == ENOTDIR) return fromHost(FailureKind::PathNotFound, error);
  // A directory that may not be searched or listed hides whether the name is there.
  if (isAccessRefused(error)) return fromHost(FailureKind::PathFileAccessError, error);
  return fromHost(missing, error, ioCause(error));
}

RunFailure inspectFailure(int error) noexcept {
  if (error == ENOTDIR) return fromHost(FailureKind::PathNotFound, error);
  if (isAccessRefused(error)) return fromHost(FailureKind::PathFileAccessError, error);
  return fromHost(FailureKind::TooManyFiles, error);
}

RunFailure replacementPathFailure(int error) noexcept {
  if (error == ENOENT) return fromHost(FailureKind::PathNotFound, error);
  return inspectFailure(error);
}

RunFailure createFailure(int error) noexcept {
  if (error == ENOENT) return fromHost(FailureKind::PathNotFound, error);
  const RunFailure opening = openFailure(error);
  // A writer never finds a file missing: whatever else keeps it from being made is "Too many
  // files", a full directory included.
  if (opening.kind != FailureKind::FileNotFound) return opening;
  return fromHost(FailureKind::TooManyFiles, error);
}

}  // namespace horalux
