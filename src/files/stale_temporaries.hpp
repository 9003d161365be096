#pragma once
// A run killed while it wrote (SIGKILL, the OOM killer, a power cut) leaves its temporary file
// behind; the next run that writes in that directory removes it.
#include <chrono>
#include <filesystem>

namespace horalux {

// How long a temporary file must have stood unchanged before it counts as left behind: a run on
// another host of a shared file system has a process this host cannot see.
inline constexpr std::chrono::minutes StaleTemporaryAge{10};

// Removes from the host directory each file that is all of: a plain file, not a link (lstat); named
// exactly as the program names its temporary files (".horalux-<pid>-<16 hex digits>.tmp", see
// temporary_name.hpp); of a process that is gone (kill(pid, 0) gives ESRCH); last changed more
// than StaleTemporaryAge ago. Everything else stays. A directory that cannot be listed, or a
// file that cannot be removed, is left as it is. Never fails.
void removeStaleTemporaries(const std::filesystem::path& directory) noexcept;
// The same in the directory open on directory (which may be opened with O_PATH: then nothing is
// removed, as the directory cannot be read).
void removeStaleTemporaries(int directory) noexcept;

}  // namespace horalux
