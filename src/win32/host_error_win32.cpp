/*
 * Turns a Windows error code into UTF-8 words for display, or into an errno value by way of
 * errnoOfWin32. The system's message is fetched as UTF-16, trimmed, then converted; a code without
 * usable words is shown by its number.
 */
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

// FormatMessageW allocates its buffer with LocalAlloc, so delete would be wrong here.
struct LocalFreeing {
  void operator()(wchar_t* words) const noexcept { (void)::LocalFree(words); }
};

std::string utf8Of(std::wstring_view words) {
  if (words.empty()) return {};
  const int length = static_cast<int>(words.size());
  // The first call only measures. As the length is given explicitly, size counts no terminating
  // NUL.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, words.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  (void)::WideCharToMultiByte(CP_UTF8, 0, words.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

std::string hostErrorWords(int hostError) {
  if (hostError == 0) return {};
  wchar_t* buffer = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(hostError), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                       reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When no message is found buffer stays null, words is empty and the numbered text below is
  // returned.
  const std::unique_ptr<wchar_t, LocalFreeing> owned(buffer);
  std::wstring_view words(buffer, buffer == nullptr ? 0 : length);
  // A sentence with its line end, "File not found.\r\n": the words alone are shown.
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) {
    words.remove_suffix(1);
  }
  if (!words.empty() && words.back() == L'.') words.remove_suffix(1);
  std::string text = utf8Of(words);
  // Printed unsigned: -2147467259 gives "Windows error 2147500037".
  if (text.empty()) return "Windows error " + std::to_string(static_cast<DWORD>(hostError));
  return text;
}

int errnoOfHostError(int hostError) noexcept { return errnoOfWin32(static_cast<DWORD>(hostError)); }

}  // namespace horalux
