#include <gtest/gtest.h>

#include <string>

#include "files/dos_name.hpp"

namespace horalux {
namespace {

struct NameCase {
  std::string given;
  std::string complete;
};

class CompleteName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CompleteName, TakesItsCompleteDosForm) {
  auto complete = completeDosName(GetParam().given);
  ASSERT_TRUE(complete.has_value()) << complete.error().message();
  EXPECT_EQ(*complete, GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CompleteName,
    ::testing::Values(NameCase{"c:\\sf\\work\\horalux.cfg", "C:\\SF\\WORK\\HORALUX.CFG"},
                      // Current drive C:, current directory the root.
                      NameCase{"callers.log", "C:\\CALLERS.LOG"}, NameCase{"\\sf\\x", "C:\\SF\\X"},
                      NameCase{"d:x.txt", "D:\\X.TXT"}, NameCase{"c:", "C:\\"}, NameCase{"\\", "C:\\"},
                      // Either separator; empty parts dropped.
                      NameCase{"c:/sf/work/", "C:\\SF\\WORK"}, NameCase{"C:\\SF\\\\WORK\\\\", "C:\\SF\\WORK"},
                      // 8.3 parts.
                      NameCase{"abcdefghijk", "C:\\ABCDEFGH.IJK"}, NameCase{"abcdefghijklmn", "C:\\ABCDEFGH.IJK"},
                      NameCase{"horalux.config", "C:\\HORALUX.CON"}, NameCase{"longdirname\\f", "C:\\LONGDIRN.AME\\F"},
                      NameCase{"abc.", "C:\\ABC"},
                      // "." and "..", never above the root.
                      NameCase{"\\sf\\.\\work\\..\\display", "C:\\SF\\DISPLAY"}, NameCase{"..\\..\\x", "C:\\X"},
                      NameCase{"c:\\a\\..\\..\\..", "C:\\"},
                      // Upper case for a..z only; bytes of 80h and above unchanged; blanks allowed.
                      NameCase{"\x84t\xe9.txt", "C:\\\x84T\xe9.TXT"}, NameCase{"my file", "C:\\MY FILE"},
                      NameCase{"a~b!#$%&'()-@^_`{}", "C:\\A~B!#$%&.'()"}));

struct BadCase {
  std::string given;
  FailureKind kind;
};

class BadName : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadName, Fails) {
  auto complete = completeDosName(GetParam().given);
  ASSERT_FALSE(complete.has_value()) << *complete;
  EXPECT_EQ(complete.error().kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BadName,
    ::testing::Values(BadCase{"", FailureKind::BadFileNameOrNumber}, BadCase{"a\"b", FailureKind::BadFileName},
                      BadCase{"a+b", FailureKind::BadFileName}, BadCase{"a,b", FailureKind::BadFileName},
                      BadCase{"a;b", FailureKind::BadFileName}, BadCase{"a<b", FailureKind::BadFileName},
                      BadCase{"a=b", FailureKind::BadFileName}, BadCase{"a>b", FailureKind::BadFileName},
                      BadCase{"a[b", FailureKind::BadFileName}, BadCase{"a]b", FailureKind::BadFileName},
                      BadCase{"a|b", FailureKind::BadFileName}, BadCase{"*.log", FailureKind::BadFileName},
                      BadCase{"call?rs", FailureKind::BadFileName}, BadCase{"a\tb", FailureKind::BadFileName},
                      BadCase{"c:\\a:b", FailureKind::BadFileName}, BadCase{"1:x", FailureKind::BadFileName},
                      // Two dots in a part, also one made by a name longer than 8 with an extension.
                      BadCase{"a.b.c", FailureKind::BadFileName}, BadCase{"abcdefghij.txt", FailureKind::BadFileName},
                      BadCase{"a..b", FailureKind::BadFileName},
                      // A part beginning with a dot followed by more: an empty bulletin name's file.
                      BadCase{"c:\\sf\\display\\.BBS", FailureKind::BadFileName},
                      BadCase{"...", FailureKind::BadFileName},
                      // Forbidden even inside a part that ".." removes again.
                      BadCase{"a*\\..\\b", FailureKind::BadFileName}));

// A device name in any part, with any extension, is refused on every host; names that only start
// like one are files.
TEST(DeviceName, IsRefusedInEveryPart) {
  for (const char* device : {"con", "PRN", "aux", "nul", "com1", "COM9", "lpt1", "lpt9", "nul.txt", "con.bbs",
                             "c:\\sf\\display\\lpt2.clr", "c:\\aux\\x.log", "prn  .x"}) {
    EXPECT_EQ(completeDosName(device).error().kind, FailureKind::BadFileName) << device;
  }
  for (const char* file :
       {"console", "nul1", "com0", "com10", "lpt", "auxx.txt", "x.con", "horalux.config", "prnt", "c:\\con1\\x"}) {
    EXPECT_TRUE(completeDosName(file).has_value()) << file;
  }
}

struct DeviceCase {
  std::string part;
  bool onDos;
  bool onWindows;
};

class DevicePart : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DevicePart, IsADeviceOnItsHosts) {
  EXPECT_EQ(isDeviceName(GetParam().part, DeviceNames::Dos), GetParam().onDos);
  EXPECT_EQ(isDeviceName(GetParam().part, DeviceNames::Windows), GetParam().onWindows);
}

INSTANTIATE_TEST_SUITE_P(Rules, DevicePart,
                         ::testing::Values(DeviceCase{"CON", true, true}, DeviceCase{"NUL.TXT", true, true},
                                           DeviceCase{"COM5.X", true, true}, DeviceCase{"LPT3", true, true},
                                           DeviceCase{"AUX ", true, true},
                                           // Windows' own devices, and the ports with a superscript two (CP437 FDh).
                                           DeviceCase{"CONIN$", false, true}, DeviceCase{"CONOUT$.A", false, true},
                                           DeviceCase{"CLOCK$", false, true}, DeviceCase{"COM\xFD", false, true},
                                           DeviceCase{"LPT\xFD.BBS", false, true},
                                           // Files on both.
                                           DeviceCase{"COM0", false, false}, DeviceCase{"COM", false, false},
                                           DeviceCase{"CONIN", false, false}, DeviceCase{"CLOCK", false, false},
                                           DeviceCase{"LPT\xFC", false, false}, DeviceCase{"X.CON", false, false},
                                           DeviceCase{"CONSOLE", false, false}));

// On this host the complete form refuses what the host's devices are.
TEST(DeviceName, HostSetIsTheOneTheCompleteFormRefuses) {
  EXPECT_EQ(completeDosName("clock$").has_value(), HostDeviceNames == DeviceNames::Dos);
  EXPECT_EQ(completeDosName("c:\\lpt\xFD.bbs").has_value(), HostDeviceNames == DeviceNames::Dos);
}

TEST(CompleteNameLength, LimitAppliesToTheCompleteForm) {
  // "C:\" + 13 parts of 8 and their separators: 120 characters before the last part.
  std::string directories = "c:";
  for (int i = 0; i < 13; ++i) directories += "\\dir45678";
  auto fits = completeDosName(directories + "\\abcde.txt");
  ASSERT_TRUE(fits.has_value());
  EXPECT_EQ(fits->size(), 129u);
  EXPECT_EQ(completeDosName(directories + "\\abcdef.txt").error().kind, FailureKind::BadFileName);

  // Long as typed, short once folded.
  std::string folded = "x";
  for (int i = 0; i < 100; ++i) folded += "\\.";
  EXPECT_EQ(completeDosName(folded).value(), "C:\\X");
}

}  // namespace
}  // namespace horalux
