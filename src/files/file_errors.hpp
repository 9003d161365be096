#pragma once
// How host error codes become the program's fixed failure texts: the one place that reads an
// errno for the file layer (a Windows code through the errno it stands for, errnoOfHostError).
// Each failure keeps the host's own code as its hostError, for the diagnostic's words.
#include "failure/run_failure.hpp"

namespace horalux {

// A failed read or write of an open file: "Permission denied" (in use by another program) or
// "Path/File access error"; a write that runs out of room is "Disk full".
[[nodiscard]] RunFailure readFailure(int code) noexcept;
[[nodiscard]] RunFailure writeFailure(int code) noexcept;

// A failed open of an existing file, for reading it or to learn whether it may be written; a file
// that is not there (ENOENT) is "File not found", noted as absent; an I/O error is "File not
// found" too, noted as one.
[[nodiscard]] RunFailure openFailure(int code) noexcept;

// A failed look for one part of a name in its host directory (lstat, opendir, stat): the failure
// `missing` names ("File not found" for the last part, "Path not found" for a directory),
// noted as absent for ENOENT (and as an I/O error for EIO); a directory that may not be searched is "Path/File access
// error", a file where a directory should be "Path not found".
[[nodiscard]] RunFailure lookupFailure(int code, FailureKind missing) noexcept;

// A failed look (stat) at the file a write is to replace, other than its not being there.
[[nodiscard]] RunFailure inspectFailure(int code) noexcept;

// A failed walk to the file a write is to replace (a missing last part is no failure): a
// directory on the way that is not there, or a file where one should be, is "Path not found".
[[nodiscard]] RunFailure replacementPathFailure(int code) noexcept;

// A failed opening for writing: the trial open of the target, or the creation of the temporary
// file beside it.
[[nodiscard]] RunFailure createFailure(int code) noexcept;

}  // namespace horalux
