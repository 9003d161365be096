#pragma once
// Windows' error codes as the errno values the file layer's one table of failures reads
// (files/file_errors.hpp), so that each failure text is chosen in one place for every host.
#include <windows.h>

namespace horalux {

// The errno that stands for a GetLastError() code: ENOENT for a file or a path that is not there,
// EBUSY for a file that another program holds (sharing or lock violation), EACCES for access
// refused, ENOSPC for a full disk, EMFILE for too many open files, EIO otherwise.
[[nodiscard]] int errnoOfWin32(DWORD error) noexcept;

// GetLastError() as the host error a failure keeps (RunFailure::hostError): the file layer's
// table reads it through errnoOfHostError, a diagnostic gives Windows' words for it.
[[nodiscard]] int lastError() noexcept;

}  // namespace horalux
