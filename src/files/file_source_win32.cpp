// Reading a host file on Windows: only a disk file (GetFileType) that is no directory is read.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "files/file_errors.hpp"
#include "files/file_source.hpp"
#include "win32/unique_handle.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

class HostFileSource final : public ByteSource {
 public:
  // The file is read as it stands now: up to the size it has, so that a log the board goes on
  // writing to cannot keep the reading going. Every read names its offset (OVERLAPPED), so that
  // the scan's workers can read stretches of it at once, each on a thread of its own, and the
  // reading in order stands where it stood.
  HostFileSource(UniqueHandle file, std::uint64_t size) noexcept : file_(std::move(file)), size_(size) {}

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    auto count = readAt(position_, buffer);
    if (count) position_ += *count;
    return count;
  }

  [[nodiscard]] Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= size_) return 0;
    const std::uint64_t wanted = std::min<std::uint64_t>({buffer.size(), size_ - offset, 0x4000'0000U});
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFF'FFFFU);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(file_.get(), buffer.data(), static_cast<DWORD>(wanted), &got, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) return 0;  // cut meanwhile
      return std::unexpected(readFailure(lastError()));
    }
    return std::size_t{got};
  }

  [[nodiscard]] std::optional<std::uint64_t> size() const override { return size_; }

 private:
  UniqueHandle file_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
};

}  // namespace

Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path) {
  // A directory is refused as it always was; anything but a disk file (a console, a pipe, a
  // serial port) as not a plain file, without reading it.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::unexpected(openFailure(lastError()));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(FailureKind::PathFileAccessError);

  // Others may go on writing and renaming the log while it is read.
  UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::unexpected(openFailure(lastError()));
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    return fail(FailureKind::PathFileAccessError, FailureCause::NotPlainFile);
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return fail(FailureKind::PathFileAccessError);
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(FailureKind::PathFileAccessError);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return fail(FailureKind::PathFileAccessError);
  return std::make_unique<HostFileSource>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace horalux
