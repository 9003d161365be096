// Diagnostics that cannot drive a terminal: every text from outside that a line on standard error
// shows (an argument, the page's path, a setting, a text of the log) comes out in UTF-8 with each
// control byte as \xHH, so that none can set a title, move the cursor or clear the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"

namespace horalux::testing {
namespace {

// 01h to 1Fh, DEL, and from the host the C1 control CSI in UTF-8 and bytes that are no UTF-8.
std::string controlBytes() {
  std::string bytes;
  for (int b = 0x01; b < 0x20; ++b) bytes += static_cast<char>(b);
  return bytes + "\x7F";
}
// Each byte as \xHH.
std::string hexOf(const std::string& bytes) {
  std::string shown;
  char hex[5];
  for (const char c : bytes) {
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    shown += hex;
  }
  return shown;
}

// Nothing a terminal takes as a control: no C0 byte but the lines' LF, no DEL, no C1 in UTF-8.
void expectNoControl(const std::string& errors) {
  for (const char c : errors) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_FALSE((byte < 0x20 && byte != '\n') || byte == 0x7F) << int(byte) << " in " << errors;
  }
  EXPECT_EQ(errors.find("\xC2\x9B"), std::string::npos) << errors;
}

TEST(DiagnosticText, AnArgumentsControlsAndInvalidBytesAreEscaped) {
  Board board;
  const auto outcome = board.run({.arguments = {"--x" + controlBytes() +
                                                "\xC2\x9B"
                                                "2J\xFF\xC0\xAF-é"}});
  EXPECT_EQ(outcome.exitStatus, 2);
  // A Windows command line is UTF-16: the bytes that are no UTF-8 reach the program as U+FFFD,
  // a character it shows as it is.
  const std::string invalid = programIsForWindows() ? "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" : "\\xFF\\xC0\\xAF";
  EXPECT_EQ(outcome.errors, "horalux: unknown argument '--x" + hexOf(controlBytes()) + "\\xC2\\x9B2J" + invalid +
                                "-é'\nTry 'horalux --help'.\n");
  expectNoControl(outcome.errors);

  const auto directory = board.run({.arguments = {"-C", "\x1B[2Jnosuch"}});
  EXPECT_EQ(directory.exitStatus, 1);
  EXPECT_EQ(directory.errors,
            "horalux: \\x1B[2Jnosuch: cannot be drive C: " + hostWords(HostError::ControlsInName) + "\n");
}

TEST(DiagnosticText, ThePagesPathIsEscaped) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  const auto outcome = board.run({.arguments = {"--html", "nodir\x1B]0;x\a\x1B[2J/x"}});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.errors,
            "horalux: nodir\\x1B]0;x\\x07\\x1B[2J/x: Path not found " + hostWords(HostError::ControlsInName) + "\n");
  EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.BBS"));
}

// Settings are code page 437: a control is escaped, a byte of 80h or more shows as its glyph. (A
// value cannot hold CR, LF or 1Ah, which end its line or the file.) Such a name is a bad one.
TEST(DiagnosticText, SettingsShowInUtf8WithControlsEscaped) {
  std::string controls = controlBytes();
  std::erase_if(controls, [](char c) { return c == '\r' || c == '\n' || c == '\x1A'; });
  const std::string escaped = hexOf(controls);
  {
    Board board;
    board.writeStandardSettings("HOURS", "C:\\CAF\x82\x1B[2J" + controls);
    const auto outcome = board.run();
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.errors, "horalux: C:\\CAFé\\x1B[2J" + escaped + "\\callers.log: Bad file name\n");
    expectNoControl(outcome.errors);
  }
  {
    Board board;
    board.writeStandardSettings("HOURS", "C:\\SF\\WORK", "C:\\\x1B]0;x\x07");
    board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
    const auto outcome = board.run();
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.errors, "horalux: C:\\\\x1B]0;x\\x07\\HOURS.BBS: Bad file name\n");
  }
}

TEST(DiagnosticText, TheLogsTextsAreEscaped) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog("\x1B]0;x\a\x1B[", "\x1B[2J\x9B\x7F\x01\x08").record(1, "10").bytes());
  const auto outcome = board.run();
  EXPECT_EQ(outcome.exitStatus, 0);
  const std::string warning = "horalux: C:\\SF\\WORK\\CALLERS.LOG: warning: the header's ";
  EXPECT_EQ(outcome.errors, warning +
                                "time at column 37 is \"\\x1B]0;x\\x07\\x1B[\", not of the form hh:mm:ss; the "
                                "bulletins show it as it stands\n" +
                                warning +
                                "date at column 49 is \"\\x1B[2J¢\\x7F\\x01\\x08\", not of the form mm-dd-yy; the "
                                "bulletins show it as it stands\n");
}

}  // namespace
}  // namespace horalux::testing
