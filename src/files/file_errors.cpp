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

// Every failure made here keeps the host's own code, so that its diagnostic can give its words;
// the choice of failure reads the errno it stands for.
RunFailure fromHost(FailureKind kind, int code, FailureCause cause = FailureCause::Unstated) noexcept {
  return RunFailure{kind, cause, code};
}

}  // namespace

RunFailure readFailure(int code) noexcept {
  const int error = errnoOfHostError(code);
  return fromHost(isHeldElsewhere(error) ? FailureKind::PermissionDenied : FailureKind::PathFileAccessError, code);
}

RunFailure writeFailure(int code) noexcept {
  const int error = errnoOfHostError(code);
  if (isOutOfRoom(error)) return fromHost(FailureKind::DiskFull, code);
  return readFailure(code);
}

RunFailure openFailure(int code) noexcept {
  const int error = errnoOfHostError(code);
  if (error == ENOENT) return fromHost(FailureKind::FileNotFound, code, FailureCause::Absent);
  if (error == ENOTDIR) return fromHost(FailureKind::PathNotFound, code);
  if (isHeldElsewhere(error)) return fromHost(FailureKind::PermissionDenied, code);
  if (isAccessRefused(error)) return fromHost(FailureKind::PathFileAccessError, code);
  return fromHost(FailureKind::FileNotFound, code, ioCause(error));
}

RunFailure lookupFailure(int code, FailureKind missing) noexcept {
  const int error = errnoOfHostError(code);
  if (error == ENOENT) return fromHost(missing, code, FailureCause::Absent);
  if (error == ENOTDIR) return fromHost(FailureKind::PathNotFound, code);
  // A directory that may not be searched or listed hides whether the name is there.
  if (isAccessRefused(error)) return fromHost(FailureKind::PathFileAccessError, code);
  return fromHost(missing, code, ioCause(error));
}

RunFailure inspectFailure(int code) noexcept {
  const int error = errnoOfHostError(code);
  if (error == ENOTDIR) return fromHost(FailureKind::PathNotFound, code);
  if (isAccessRefused(error)) return fromHost(FailureKind::PathFileAccessError, code);
  return fromHost(FailureKind::TooManyFiles, code);
}

RunFailure replacementPathFailure(int code) noexcept {
  const int error = errnoOfHostError(code);
  if (error == ENOENT) return fromHost(FailureKind::PathNotFound, code);
  return inspectFailure(code);
}

RunFailure createFailure(int code) noexcept {
  const int error = errnoOfHostError(code);
  if (error == ENOENT) return fromHost(FailureKind::PathNotFound, code);
  const RunFailure opening = openFailure(code);
  // A writer never finds a file missing: whatever else keeps it from being made is "Too many
  // files", a full directory included.
  if (opening.kind != FailureKind::FileNotFound) return opening;
  return fromHost(FailureKind::TooManyFiles, code);
}

}  // namespace horalux
