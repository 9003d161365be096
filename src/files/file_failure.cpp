/*
 * Pairs a failure with the file's complete DOS name, keeping the given spelling when that name
 * cannot be completed.
 */
#include "files/file_failure.hpp"

#include "files/dos_name.hpp"

namespace horalux {

std::string reportedFileName(std::string_view name) {
  auto complete = completeDosName(name);
  return complete ? std::move(*complete) : std::string(name);
}

std::unexpected<FileFailure> failOn(std::string_view name, RunFailure failure) {
  return std::unexpected(FileFailure{failure, reportedFileName(name)});
}

}  // namespace horalux
