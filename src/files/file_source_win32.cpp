// Reading a host file on Windows: only a disk file (GetFileType) that is no directory is read.
#include <windows.h>

#include <utility>

#include "files/file_errors.hpp"
#include "files/file_source.hpp"
#include "win32/unique_handle.hpp"
#include "win32/win32_errors.hpp"

namespace horalux {

namespace {

class HostFileSource final : public ByteSource {
 public:
  explicit HostFileSource(UniqueHandle file) noexcept : file_(std::move(file)) {}

  [[nodiscard]] Result<std::size_t> read(std::span<char> buffer) override {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(buffer.size() > 0x4000'0000U ? 0x4000'0000U : buffer.size());
    if (!::ReadFile(file_.get(), buffer.data(), wanted, &got, nullptr)) {
      return std::unexpected(readFailure(lastErrno()));
    }
    return std::size_t{got};
  }

  [[nodiscard]] std::optional<std::uint64_t> size() const override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file_.get(), &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
  }

 private:
  UniqueHandle file_;
};

}  // namespace

Result<std::unique_ptr<ByteSource>> openHostFileSource(const std::filesystem::path& path) {
  // A directory is refused as it always was; anything but a disk file (a console, a pipe, a
  // serial port) as not a plain file, without reading it.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::unexpected(openFailure(lastErrno()));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(FailureKind::PathFileAccessError);

  // Others may go on writing and renaming the log while it is read.
  UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::unexpected(openFailure(lastErrno()));
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    return fail(FailureKind::PathFileAccessError, FailureCause::NotPlainFile);
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return fail(FailureKind::PathFileAccessError);
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(FailureKind::PathFileAccessError);
  return std::make_unique<HostFileSource>(std::move(file));
}

}  // namespace horalux
