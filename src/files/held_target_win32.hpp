#pragma once
// A target that another program holds open (a viewer, a virus scanner, an indexer) is tried again
// for up to two seconds before the writer gives up on it. The waits in between are steps at which
// an ending event ends the run (win32/end_request.hpp).
#include <windows.h>

#include "win32/end_request.hpp"

namespace horalux {

inline constexpr ULONGLONG HeldTargetMilliseconds = 2000;
inline constexpr DWORD HeldTargetPause = 50;

// The errors by which Windows tells of a file that another program holds open: a sharing or a
// lock violation (a rename over it is refused as access denied besides).
[[nodiscard]] inline bool isHeldTargetError(DWORD error) noexcept {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Runs attempt (ERROR_SUCCESS or a Windows error) again while held says its error is of a held
// target, for two seconds at most: the last result, ERROR_SHARING_VIOLATION when the time ran
// out.
template <typename Attempt, typename Held>
[[nodiscard]] DWORD retryWhileHeld(Attempt attempt, Held held) noexcept {
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    const DWORD error = attempt();
    if (error == ERROR_SUCCESS || !held(error)) return error;
    if (::GetTickCount64() - start >= HeldTargetMilliseconds) return ERROR_SHARING_VIOLATION;
    (void)waitOrEnd(nullptr, HeldTargetPause);
  }
}

}  // namespace horalux
