#include "files/file_errors.hpp"

#include <cerrno>

namespace horalux {

bool isHeldElsewhere(int error) noexcept {
  return error == EBUSY || error == ETXTBSY || error == EAGAIN || error == EWOULDBLOCK;
}

bool isOutOfRoom(int error) noexcept {
  return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

bool isAccessRefused(int error) noexcept {
  return error == EACCES || error == EPERM || error == EROFS || error == EISDIR;
}

RunFailure readFailure(int error) noexcept {
  return RunFailure{isHeldElsewhere(error) ? FailureKind::PermissionDenied
                                           : FailureKind::PathFileAccessError};
}

RunFailure writeFailure(int error) noexcept {
  if (isOutOfRoom(error)) return RunFailure{FailureKind::DiskFull};
  return readFailure(error);
}

RunFailure openForReadingFailure(int error) noexcept {
  if (error == ENOTDIR) return RunFailure{FailureKind::PathNotFound};
  if (isHeldElsewhere(error)) return RunFailure{FailureKind::PermissionDenied};
  if (isAccessRefused(error)) return RunFailure{FailureKind::PathFileAccessError};
  return RunFailure{FailureKind::FileNotFound};
}

}  // namespace horalux
