#pragma once
// What the scan reports while it reads a log, and to whom.
#include "text/number.hpp"

namespace horalux {

// Hears the caller number while the scan seeks a record's call, only when it differs from the
// number heard before (the same number again would leave the progress line as it is), and once
// when the scan ends, however it ends: whatever the hook held back is due then. A hook that has
// aboutToRead() also hears that the scan reads on (which may wait on a slow file system): once per
// stretch of lines the reader gives, and, when a large log is scanned in pieces, once after each
// piece is joined. The scan takes the hook by type, so that its step, about once a record, runs
// inside the scan's loop.
template <class Hook>
concept ProgressHook = requires(Hook& hook, Real lastCaller) {
  hook.callerNumber(lastCaller);
  hook.scanEnded();
};

template <class Hook>
void callAboutToRead(Hook& hook) {
  if constexpr (requires { hook.aboutToRead(); }) hook.aboutToRead();
}

}  // namespace horalux
