// The Windows file layer under wine, through the interfaces every host has: replacing a file,
// the refusals and the host's words for them, a file another handle holds, the drive's lookups by listing, what is
// read, and the stale-file check.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/dos_drive.hpp"
#include "files/file_errors.hpp"
#include "files/file_source.hpp"
#include "files/file_target.hpp"
#include "files/stale_temporaries.hpp"
#include "files/temporary_name.hpp"
#include "files/text_writer.hpp"

namespace horalux {
namespace {

namespace fs = std::filesystem;

class Win32Files : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("horalux-win32-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(root);
  }
  static void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  [[nodiscard]] std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(root), fs::directory_iterator()));
  }
  static Result<void> replace(const fs::path& target, std::string_view text) {
    auto writer = TextWriter::open(target);
    if (!writer) return std::unexpected(writer.error());
    if (auto written = (*writer)->writeText(text); !written) return written;
    return (*writer)->finish();
  }

  fs::path root;
};

TEST_F(Win32Files, ReplacesWholeAndKeepsTheFormerAttributes) {
  const fs::path target = root / L"HOURS.BBS";
  put(target, "former");
  ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(replace(target, "new\r\nbulletin\n").has_value());
  EXPECT_EQ(get(target), "new\r\nbulletin\n");  // binary: no CR added, none taken
  EXPECT_NE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0U);
  EXPECT_EQ(entries(), 1U);  // no temporary file left

  const fs::path fresh = root / L"NEW.CLR";
  ASSERT_TRUE(replace(fresh, "x").has_value());
  EXPECT_EQ(get(fresh), "x");
  EXPECT_EQ(entries(), 2U);
}

TEST_F(Win32Files, ReadOnlyTargetAndMissingDirectoryAreRefused) {
  const fs::path target = root / L"HOURS.BBS";
  put(target, "former");
  ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(replace(target, "new").error().kind, FailureKind::PathFileAccessError);
  EXPECT_EQ(get(target), "former");
  EXPECT_EQ(replace(root / L"NOWHERE" / L"HOURS.BBS", "new").error().kind, FailureKind::PathNotFound);
  fs::create_directories(root / L"DIR");
  EXPECT_EQ(replace(root / L"DIR", "new").error().kind, FailureKind::PathFileAccessError);
  EXPECT_EQ(entries(), 2U);
}

// A failure keeps Windows' own code: its kind is chosen by the errno the code stands for, its
// words are FormatMessageW's (as wine words them) without the closing period and line end.
TEST(Win32HostWords, FailuresKeepTheWindowsCodeAndItsWords) {
  struct Case {
    RunFailure failure;
    FailureKind kind;
    DWORD code;
    const char* words;
  };
  const Case cases[] = {
      {openFailure(ERROR_FILE_NOT_FOUND), FailureKind::FileNotFound, ERROR_FILE_NOT_FOUND, "File not found"},
      {lookupFailure(ERROR_PATH_NOT_FOUND, FailureKind::PathNotFound), FailureKind::PathNotFound, ERROR_PATH_NOT_FOUND,
       "Path not found"},
      {openFailure(ERROR_ACCESS_DENIED), FailureKind::PathFileAccessError, ERROR_ACCESS_DENIED, "Access denied"},
      {openFailure(ERROR_SHARING_VIOLATION), FailureKind::PermissionDenied, ERROR_SHARING_VIOLATION,
       "Sharing violation"},
      {writeFailure(ERROR_DISK_FULL), FailureKind::DiskFull, ERROR_DISK_FULL, "Disk full"},
  };
  for (const auto& [failure, kind, code, words] : cases) {
    SCOPED_TRACE(words);
    EXPECT_EQ(failure.kind, kind);
    EXPECT_EQ(failure.hostError, static_cast<int>(code));
    EXPECT_EQ(failure.hostWords(), words);
  }
  EXPECT_EQ(openFailure(ERROR_FILE_NOT_FOUND).cause, FailureCause::Absent);
  EXPECT_EQ(RunFailure{FailureKind::PathNotFound}.hostWords(), "");
  // A code the system has no words for is named by its number.
  EXPECT_EQ((RunFailure{FailureKind::FileNotFound, FailureCause::Unstated, 0x2000'0123}.hostWords()),
            "Windows error 536871203");
}

TEST_F(Win32Files, RefusalsGiveWindowsWords) {
  const auto missing = replace(root / L"NOWHERE" / L"HOURS.BBS", "new");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, FailureKind::PathNotFound);
  EXPECT_EQ(missing.error().hostError, static_cast<int>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(missing.error().hostWords(), "File not found");
  const auto source = openHostFileSource(root / L"CALLERS.LOG");
  ASSERT_FALSE(source);
  EXPECT_EQ(source.error().kind, FailureKind::FileNotFound);
  EXPECT_EQ(source.error().hostWords(), "File not found");
}

// What stands at the target when the file is moved there is what the writer resolved: a
// directory put there meanwhile is refused, not replaced, and the temporary file goes.
TEST_F(Win32Files, TargetSwappedForADirectoryIsRefused) {
  const fs::path target = root / L"HOURS.BBS";
  auto writer = TextWriter::open(target);
  ASSERT_TRUE(writer.has_value());
  ASSERT_TRUE((*writer)->writeText("new").has_value());
  fs::create_directories(target);
  const auto finished = (*writer)->finish();
  ASSERT_FALSE(finished.has_value());
  EXPECT_EQ(finished.error().kind, FailureKind::PathFileAccessError);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(entries(), 1U);
}

// Held without sharing by another handle: tried again for two seconds, then refused as held.
TEST_F(Win32Files, TargetHeldWithoutSharingIsPermissionDenied) {
  const fs::path target = root / L"HOURS.BBS";
  put(target, "former");
  const HANDLE held = ::CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto start = std::chrono::steady_clock::now();
  const auto replaced = replace(target, "new");
  const auto waited = std::chrono::steady_clock::now() - start;
  ::CloseHandle(held);
  ASSERT_FALSE(replaced.has_value());
  EXPECT_EQ(replaced.error().kind, FailureKind::PermissionDenied);
  EXPECT_GE(waited, std::chrono::milliseconds(1900));
  EXPECT_EQ(get(target), "former");
  EXPECT_EQ(entries(), 1U);
}

// Parts are found by listing and comparing long names by the DOS rule: a name's bytes above 7Fh
// are CP437 characters, an 8.3 short name never matches, a name CP437 cannot spell is passed over.
TEST_F(Win32Files, DriveFindsLongNamesByTheDosRule) {
  fs::create_directories(root / L"sf" / L"Work");
  put(root / L"sf" / L"Work" / L"callers.log", "log");
  put(root / L"sf" / L"Work" / L"stra\u00DFe.txt", "s");
  put(root / L"sf" / L"Work" / L"longfilename.txt", "l");
  put(root / L"sf" / L"Work" / L"\u20AC.txt", "e");
  const DosDrive drive(root);

  const auto log = drive.hostPathForReading("C:\\SF\\WORK\\CALLERS.LOG");
  ASSERT_TRUE(log.has_value());
  EXPECT_EQ(log->filename().wstring(), L"callers.log");
  const auto sharp = drive.hostPathForReading(
      "C:\\SF\\WORK\\STRA\xE1"
      "E.TXT");
  ASSERT_TRUE(sharp.has_value());
  EXPECT_EQ(sharp->filename().wstring(), L"stra\u00DFe.txt");

  EXPECT_EQ(drive.hostPathForReading("C:\\SF\\WORK\\LONGFI~1.TXT").error().kind, FailureKind::FileNotFound);
  EXPECT_EQ(drive.hostPathForReading("C:\\SF\\WORK\\E.TXT").error().kind, FailureKind::FileNotFound);
  EXPECT_EQ(drive.hostPathForReading("C:\\SF\\GONE\\X.LOG").error().kind, FailureKind::PathNotFound);

  // A new file takes its DOS spelling, its bytes above 7Fh as their characters.
  const auto fresh = drive.hostPathForWriting("C:\\SF\\WORK\\\x84.BBS");
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->filename().wstring(), L"\u00E4.BBS");
}

TEST_F(Win32Files, OnlyDiskFilesAreRead) {
  put(root / L"LOG", "abc");
  auto source = openHostFileSource(root / L"LOG");
  ASSERT_TRUE(source.has_value());
  EXPECT_EQ((*source)->size(), 3U);
  EXPECT_EQ(openHostFileSource(root / L"MISSING").error().cause, FailureCause::Absent);
  EXPECT_EQ(openHostFileSource(root).error().kind, FailureKind::PathFileAccessError);
  const auto device = openHostFileSource(L"NUL");
  ASSERT_FALSE(device.has_value());
  EXPECT_EQ(device.error().cause, FailureCause::NotPlainFile);
}

// The scan's workers read at offsets while the reading in order stands where it stood; a log
// that grows while it is read is read up to the size it had when opened.
TEST_F(Win32Files, ReadsAtOffsetsBesideTheReadingInOrder) {
  put(root / L"LOG", "0123456789");
  auto source = openHostFileSource(root / L"LOG");
  ASSERT_TRUE(source.has_value());
  std::string buffer(4, '\0');
  ASSERT_EQ((*source)->read(buffer), 4U);
  EXPECT_EQ(buffer, "0123");
  ASSERT_EQ((*source)->readAt(7, buffer), 3U);
  EXPECT_EQ(buffer.substr(0, 3), "789");
  EXPECT_EQ((*source)->readAt(10, buffer), 0U);
  std::ofstream(root / L"LOG", std::ios::binary | std::ios::app) << "more";
  ASSERT_EQ((*source)->read(buffer), 4U);
  EXPECT_EQ(buffer, "4567");
  ASSERT_EQ((*source)->read(buffer), 2U);
  EXPECT_EQ(buffer.substr(0, 2), "89");
  EXPECT_EQ((*source)->read(buffer), 0U);
}

// The check given to a writer is asked of the very file it would replace, as it opens and again
// right before the rename: a kept file put there meanwhile is refused, and stays.
TEST_F(Win32Files, CheckedEntryIsAskedAgainBeforeTheRename) {
  const fs::path target = root / L"PAGE.HTM";
  const fs::path kept = root / L"KEPT";
  put(kept, "kept");
  const auto keptFile = identityOfHostFile(kept);
  ASSERT_TRUE(keptFile.has_value());
  const ReplacementCheck mayReplace = [&](const FileIdentity& file) { return file != *keptFile; };
  auto writer = TextWriter::open(target, mayReplace);
  ASSERT_TRUE(writer.has_value());
  ASSERT_TRUE((*writer)->writeText("page").has_value());
  ASSERT_TRUE(::MoveFileExW(kept.c_str(), target.c_str(), 0));
  const auto finished = (*writer)->finish();
  ASSERT_FALSE(finished.has_value());
  EXPECT_EQ(finished.error().cause, FailureCause::KeptFile);
  EXPECT_EQ(get(target), "kept");
  EXPECT_EQ(entries(), 1U);
  EXPECT_EQ(TextWriter::open(target, mayReplace).error().cause, FailureCause::KeptFile);
}

// A temporary file is stale when its process is gone and it is older than 10 minutes.
TEST_F(Win32Files, StaleTemporariesOfGoneProcessesGo) {
  auto makeOld = [](const fs::path& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart -= 3600ULL * 10'000'000ULL;  // an hour ago
    const FILETIME old{ticks.LowPart, ticks.HighPart};
    ::SetFileTime(file, nullptr, nullptr, &old);
    ::CloseHandle(file);
  };
  // No process has so high an id (Windows' ids are multiples of 4 below it).
  const fs::path gone = root / L".horalux-2147483645-0123456789abcdef.tmp";
  const fs::path mine =
      root / fs::path(".horalux-" + std::to_string(::GetCurrentProcessId()) + "-0123456789abcdef.tmp");
  const fs::path young = root / L".horalux-2147483641-0123456789abcdef.tmp";
  const fs::path other = root / L"horalux-2147483645-0123456789abcdef.tmp";
  for (const auto& path : {gone, mine, young, other}) put(path, "x");
  for (const auto& path : {gone, mine, other}) makeOld(path);
  removeStaleTemporaries(root);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace horalux
