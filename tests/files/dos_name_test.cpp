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
