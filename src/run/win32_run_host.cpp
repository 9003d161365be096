#include "run/win32_run_host.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "win32/end_request.hpp"
#include "win32/win32_errors.hpp"
#include "win32/x87_precision.hpp"

namespace horalux {

namespace {

bool isConsole(DWORD which) noexcept {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

}  // namespace

// A console is found by GetConsoleMode.
ProcessRunHost::ProcessRunHost()
    : outputIsTerminal_(isConsole(STD_OUTPUT_HANDLE)),
      inputIsTerminal_(isConsole(STD_INPUT_HANDLE)),
      errorIsTerminal_(isConsole(STD_ERROR_HANDLE)) {}

namespace {

// Through the handle, so that a reader that went away is told as the broken pipe it is (the C
// runtime says EINVAL): 0 when every byte went out, else Windows' error.
int writeHandle(DWORD which, std::string_view bytes) noexcept {
  const HANDLE stream = ::GetStdHandle(which);
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(bytes.size() > 0x4000'0000U ? 0x4000'0000U : bytes.size());
    if (!::WriteFile(stream, bytes.data(), chunk, &written, nullptr)) return lastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace

int ProcessRunHost::writeOutput(std::string_view bytes) { return writeHandle(STD_OUTPUT_HANDLE, bytes); }

// A failed write to standard error leaves nowhere to tell it; the exit status still says it.
void ProcessRunHost::writeError(std::string_view bytes) { (void)writeHandle(STD_ERROR_HANDLE, bytes); }

// An ending event during it ends the run there (win32/end_request.hpp).
void ProcessRunHost::pause() { (void)waitOrEnd(nullptr, 1000); }

void prepareWindowsProcess() noexcept {
  useExtendedPrecision();
  constexpr DWORD Which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd <= 2; ++fd) {
    const HANDLE given = ::GetStdHandle(Which[fd]);
    if (given == nullptr || given == INVALID_HANDLE_VALUE || ::_get_osfhandle(fd) < 0) {
      // No file the program opens can take its place, and what is written there goes nowhere.
      const HANDLE nul = ::CreateFileW(L"NUL", fd == 0 ? GENERIC_READ : GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
      if (nul != INVALID_HANDLE_VALUE) {
        ::SetStdHandle(Which[fd], nul);
        const int opened = ::_open_osfhandle(reinterpret_cast<intptr_t>(nul), fd == 0 ? _O_RDONLY : 0);
        if (opened >= 0 && opened != fd) {
          (void)::_dup2(opened, fd);
          (void)::_close(opened);
        }
      }
    }
    (void)::_setmode(fd, _O_BINARY);
  }
}

std::vector<std::string> windowsArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? static_cast<std::size_t>(size) : 1U, '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);  // the closing NUL
    arguments.push_back(std::move(utf8));
  }
  ::LocalFree(wide);
  return arguments;
}

}  // namespace horalux
