#pragma once
// One owned Windows handle: closed when its owner goes, whatever the path out.
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <utility>

namespace horalux {

class UniqueHandle {
 public:
  UniqueHandle() noexcept = default;
  explicit UniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  [[nodiscard]] HANDLE get() const noexcept { return handle_; }
  // CreateFileW fails with INVALID_HANDLE_VALUE, OpenProcess with a null handle: neither is owned.
  [[nodiscard]] bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  explicit operator bool() const noexcept { return valid(); }
  [[nodiscard]] HANDLE release() noexcept { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) noexcept {
    if (valid()) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Hands handle over to a new C runtime descriptor (_open_osfhandle with flags): the descriptor,
// which owns the handle from then on, or -1 with the handle still handle's.
[[nodiscard]] inline int descriptorOf(UniqueHandle& handle, int flags = 0) noexcept {
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle.get()), flags);
  if (fd >= 0) (void)handle.release();
  return fd;
}

// A find handle of FindFirstFileExW, closed by FindClose.
class UniqueFindHandle {
 public:
  explicit UniqueFindHandle(HANDLE handle) noexcept : handle_(handle) {}
  UniqueFindHandle(const UniqueFindHandle&) = delete;
  UniqueFindHandle& operator=(const UniqueFindHandle&) = delete;
  ~UniqueFindHandle() {
    if (valid()) ::FindClose(handle_);
  }
  [[nodiscard]] HANDLE get() const noexcept { return handle_; }
  [[nodiscard]] bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace horalux
