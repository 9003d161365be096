#pragma once
// The rule by which both hosts make the temporary file beside a target (createTemporaryBeside in
// file_target.cpp and file_target_win32.cpp): a fresh name (temporaryName) tried up to 100 times,
// noted for the ending path before the file exists and forgotten when it was not made; a name
// already taken gives way to the next. What the host does is Host's:
//   Host::Entry                       what the file is created by (its name, its whole path)
//   Result<Entry> entry(name) const   that, or the failure of a name the host cannot make it of
//   Host::Guard                       held from the note until the file is made or given up
//   Result<UniqueFd> create(entry) const
//                                     the file created exclusively, with what it is to keep of
//                                     the former file; a name taken is a failure whose host
//                                     error stands for EEXIST
#include <cerrno>
#include <string>
#include <utility>

#include "failure/run_failure.hpp"
#include "files/pending_write.hpp"
#include "files/temporary_file.hpp"
#include "files/temporary_name.hpp"

namespace horalux {

// The temporary file in the directory open on directory, made by host.
template <typename Host>
[[nodiscard]] Result<TemporaryFile> createTemporaryBy(const Host& host, int directory) {
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    std::string name = temporaryName();
    auto entry = host.entry(name);
    if (!entry) return std::unexpected(entry.error());
    [[maybe_unused]] const typename Host::Guard guard{};
    // Noted before it is made, so that no ending finds it made but unknown; a file that cannot be
    // noted is not made.
    const int ticket = notePendingWrite(directory, name);
    if (ticket < 0) return fail(FailureKind::TooManyFiles);
    auto fd = host.create(*entry);
    if (!fd) {
      forgetPendingWrite(ticket);
      if (errnoOfHostError(fd.error().hostError) == EEXIST) continue;
      return std::unexpected(fd.error());
    }
    return TemporaryFile(std::move(*fd), directory, std::move(name), ticket);
  }
  return fail(FailureKind::TooManyFiles);
}

}  // namespace horalux
