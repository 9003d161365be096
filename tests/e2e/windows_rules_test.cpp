// The rules of the Windows build that wine can show, run with the .exe (make test-windows) and,
// where they hold on every host, with the native program too.
#include <gtest/gtest.h>

#include <chrono>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/windows_holder.hpp"

namespace horalux::testing {
namespace {

const std::string OneCall = CallerLog().record(7, "03").bytes();

// Windows' own devices are devices on Windows alone: elsewhere they are names like any other.
TEST(WindowsRules, WindowsDeviceNamesAreBadFileNamesThere) {
  for (const char* name : {"CLOCK$", "CONIN$"}) {
    SCOPED_TRACE(name);
    Board board;
    board.writeStandardSettings(name);
    board.write("SF/WORK/CALLERS.LOG", OneCall);
    const auto outcome = board.run();
    if (programIsForWindows()) {
      EXPECT_EQ(outcome.exitStatus, 1);
      EXPECT_EQ(outcome.output, "\r\nBad file name in writeBulletins\r\n");
      EXPECT_EQ(outcome.errors, "horalux: C:\\SF\\DISPLAY\\" + std::string(name) + ".BBS: Bad file name\n");
    } else {
      EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
      EXPECT_TRUE(board.exists("SF/DISPLAY/" + std::string(name) + ".BBS"));
    }
  }
}

// A DOS name's bytes above 7Fh are code page 437 characters: on Windows the host name holds the
// character (wine keeps it in UTF-8 on this file system), elsewhere the byte itself.
TEST(WindowsRules, NameBytesAbove7FhAreCodePage437Characters) {
  Board board;
  board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\SF\\DISPL\x84Y");
  board.write("SF/WORK/CALLERS.LOG", OneCall);
  const std::string display = programIsForWindows() ? "SF/DISPL\u00E4Y" : "SF/DISPL\x84Y";
  board.makeDirectories(display);
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
  EXPECT_EQ(readBulletin(board.read(display + "/HOURS.BBS").value_or("")).totalLine, "Total Callers :  1");
}

// The page's FILE is a host path as typed, never passed through Windows' ANSI code page.
TEST(WindowsRules, PageNameIsTakenAsTyped) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", OneCall);
  const auto outcome = board.run({.arguments = {"--html", "p\u00E4ge.html"}});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
  EXPECT_TRUE(board.exists("p\u00E4ge.html"));
}

// A bulletin that another program holds open is tried again for two seconds, then refused as
// held; the former file stays. Held without sharing, it cannot be opened (the writer's first
// check waits); shared for reading and writing, it can, and the rename over it waits, with the
// temporary file written, which is removed.
TEST(WindowsRules, BulletinHeldByAnotherProgramIsPermissionDenied) {
  if (!programIsForWindows()) GTEST_SKIP() << "Windows' sharing rules: the .exe under wine";
  for (const auto sharing : {WindowsHolder::Sharing::None, WindowsHolder::Sharing::ReadWrite}) {
    SCOPED_TRACE(sharing == WindowsHolder::Sharing::None ? "not shared" : "shared for reading and writing");
    Board board;
    board.writeStandardSettings();
    board.write("SF/WORK/CALLERS.LOG", OneCall);
    board.write("SF/DISPLAY/HOURS.BBS", "former plain bulletin\r\n");
    {
      const auto held = WindowsHolder::hold(board.path("SF/DISPLAY/HOURS.BBS"), 20, sharing);
      if (!held) GTEST_SKIP() << "no Windows helper to hold the file (HORALUX_TEST_HOLDER)";

      const auto outcome = board.run();
      EXPECT_EQ(outcome.exitStatus, 1);
      EXPECT_EQ(outcome.output, "\r\nPermission denied in writeBulletins\r\n");
      EXPECT_EQ(outcome.errors,
                "horalux: C:\\SF\\DISPLAY\\HOURS.BBS: Permission denied " + hostWords(HostError::HeldElsewhere) + "\n");
      EXPECT_GE(outcome.elapsed, std::chrono::milliseconds(2000));
    }
    EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), "former plain bulletin\r\n");
    for (const auto& name : board.files()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

}  // namespace
}  // namespace horalux::testing
