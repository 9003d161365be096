#pragma once
// A failure met on one file, with that file's name, so that the run can say which file failed
// when it reports the failure.
#include <expected>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

struct FileFailure {
  RunFailure failure;
  std::string file;  // its complete DOS form, or the name as given when it has none
  friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

template <class T>
using FileResult = std::expected<T, FileFailure>;

// name in its complete DOS form ("C:\SF\WORK\CALLERS.LOG"), or as given when it has none (a
// name the file system refuses, such as "C:\SF\DISPLAY\.BBS").
[[nodiscard]] std::string reportedFileName(std::string_view name);

// Shorthand for `return failOn(name, written.error());` inside a function returning FileResult<T>.
[[nodiscard]] std::unexpected<FileFailure> failOn(std::string_view name, RunFailure failure);

}  // namespace horalux
