#pragma once
// Windows' sharing rules under wine: a Windows program of the tests (windows/hold_file.cpp, which
// make test-windows names in HORALUX_TEST_HOLDER) holds a file open without sharing it, as a
// viewer or another board program may.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace horalux::testing {

class WindowsHolder {
 public:
  // How the helper shares the file: not at all (no other program can open it), or for reading
  // and writing but not for its deletion (it can be opened, but no rename can replace it).
  enum class Sharing { None, ReadWrite };
  // The helper started on file, for seconds, and waited for until it holds it; nullopt when
  // there is no helper (a native run) or it could not take the file.
  [[nodiscard]] static std::optional<WindowsHolder> hold(const std::filesystem::path& file, int seconds,
                                                         Sharing sharing = Sharing::None);
  WindowsHolder(WindowsHolder&& other) noexcept;
  WindowsHolder& operator=(WindowsHolder&&) = delete;
  WindowsHolder(const WindowsHolder&) = delete;
  WindowsHolder& operator=(const WindowsHolder&) = delete;
  // Ends the helper, which lets the file go, and waits for its end.
  ~WindowsHolder();

 private:
  explicit WindowsHolder(pid_t child) noexcept : child_(child) {}
  pid_t child_;
};

}  // namespace horalux::testing
