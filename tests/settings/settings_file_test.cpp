// The settings file: the form each value is written in, that what the questions take reads back
// as typed, and why a file could not be read.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "console/model_console.hpp"
#include "files/dos_drive.hpp"
#include "files/file_slots.hpp"
#include "settings/settings.hpp"
#include "support/board.hpp"
#include "support/memory_source.hpp"
#include "support/scripted_console.hpp"

namespace horalux {
namespace {

using testing::Board;
using testing::ScriptedKeyboard;

using namespace std::string_literals;

// Quotes rescue what a plain line would lose: commas, line ends, blanks at either end and a
// leading TAB. A value cannot be stored when it holds NUL or 1Ah, or when it needs quotes and has
// one inside. A quote in the middle of an otherwise plain value does no harm, but one at the start
// does.
TEST(StoredValue, PlainWhenThatReadsBackElseQuotedElseNothing) {
  struct Case {
    std::string value;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {"HOURS", "HOURS"},
      {"", ""},
      {"C:\\SF\\WORK\\", "C:\\SF\\WORK\\"},
      {"mid\"quote", "mid\"quote"},
      {"tab at end\t", "tab at end\t"},
      {"\xFE\x80\xFF", "\xFE\x80\xFF"},
      {"My Board, Town", "\"My Board, Town\""},
      {" blank before", "\" blank before\""},
      {"blank after ", "\"blank after \""},
      {"  ", "\"  \""},
      {"\ttab before", "\"\ttab before\""},
      {"cr\rinside", "\"cr\rinside\""},
      {"lf\ninside", "\"lf\ninside\""},
      {"ends in cr\r", "\"ends in cr\r\""},
      {"nul\0inside"s, std::nullopt},
      {"sub\x1A", std::nullopt},
      {"quote\" and, comma", std::nullopt},
      {"\"x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(storedValue(c.value), c.line) << '[' << c.value << ']';
    EXPECT_EQ(canBeStored(c.value), c.line.has_value()) << '[' << c.value << ']';
  }
}

// Blanks, TABs, commas, quotes, line ends, NUL, 1Ah, letters and bytes of 80h and above.
constexpr std::array<char, 13> Alphabet = {' ',    '\t', ',', '"',    '\r',   '\n',  '\0',
                                           '\x1A', 'a',  'Z', '\x80', '\xB3', '\xFF'};

// The length runs from 0 to longest inclusive, so empty texts occur too. The generator is taken by
// reference: a copy would give the same text on each call.
std::string randomText(std::mt19937& random, std::size_t longest) {
  std::uniform_int_distribution<std::size_t> length(0, longest);
  std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& byte : text) byte = Alphabet[pick(random)];
  return text;
}

class SettingsFile : public ::testing::Test {
 protected:
  SettingsFile() { board.makeDirectories("SF/WORK"); }

  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
  // After a failed read the test is already marked as failed, and the empty Settings only lets the
  // caller's comparison go on.
  [[nodiscard]] Settings writtenAndReadBack(const Settings& settings) {
    EXPECT_TRUE(writeSettings(files, settings));
    const auto read = readSettings(files);
    EXPECT_TRUE(read) << read.error().reason();
    return read.value_or(Settings{});
  }

  // The order of these three matters: members are initialised as declared, the drive from the
  // board's root and the slots from the drive. The board is destroyed last, and its directory with
  // it.
  Board board;
  DosDrive drive{board.root()};
  FileSlots files{drive};
};

// The setup's questions at a terminal, over current values: each shows its value in brackets, a
// blank answer keeps it, two double quotes empty it, a name no run could use is refused with why
// below the question, and a directory that is not there is taken and warned about.
TEST_F(SettingsFile, SetupQuestionsStartFromTheCurrentValues) {
  board.makeDirectories("SF/DISPLAY");
  const Settings current{"Old Board", "OLD", "C:\\SF\\WORK", "C:\\SF\\DISPLAY"};
  ModelConsole console(
      std::make_unique<ScriptedKeyboard>(std::deque<std::string>{"TOOLONGNAX", "  ", "\"\"", "", "C:\\NOWHERE\\"}),
      std::make_unique<UnseenPresenter>());
  std::vector<std::string> warnings;
  const auto asked =
      askSettingsAgain(console, current, files, [&](std::string_view directory, std::string_view warning) {
        warnings.push_back(std::string(directory) + ": " + std::string(warning));
      });
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, (Settings{"", "OLD", "C:\\SF\\WORK", "C:\\NOWHERE\\"}));
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "C:\\NOWHERE: the directory is not there (Path not found); kept as the display directory"}));
  const auto& screen = console.screen();
  EXPECT_EQ(testing::trimmedRow(screen, 1), "Bulletin Name for Output? [OLD] ? TOOLONGNAX");
  EXPECT_EQ(testing::trimmedRow(screen, 2), "");
  EXPECT_EQ(testing::trimmedRow(screen, 3), "a DOS file name has 8 characters at most before its extension");
  EXPECT_EQ(testing::trimmedRow(screen, 4), "Bulletin Name for Output? [OLD] ?");
  EXPECT_EQ(testing::trimmedRow(screen, 6), "Your BBS Name :> [Old Board] ? \"\"");
  EXPECT_EQ(testing::trimmedRow(screen, 8), "BBS Work Dir? (C:\\SF\\WORK Enter=YES) [C:\\SF\\WORK] ?");
  EXPECT_EQ(testing::trimmedRow(screen, 10), "Display Directory (C:\\SF\\DISPLAY) [C:\\SF\\DISPLAY] ? C:\\NOWHERE\\");
  EXPECT_EQ(screen.cursorRow(), 11);
}

// Whatever is typed, the four values the questions take are the four the file then gives.
TEST_F(SettingsFile, WhatTheQuestionsTakeReadsBackAsTyped) {
  std::mt19937 random(19);
  int quoted = 0;
  int refused = 0;
  for (int round = 0; round < 600; ++round) {
    std::deque<std::string> typed;
    for (int i = 0; i < 4; ++i) typed.push_back(randomText(random, 6));
    // Enough acceptable lines behind them for every question that refused its line.
    for (int i = 0; i < 4; ++i) typed.emplace_back("x");
    auto keyboard = std::make_unique<ScriptedKeyboard>(typed);
    // Taken before the move: the keyboard object stays where it is when the console becomes its
    // owner, so its remaining lines can still be counted.
    ScriptedKeyboard& lines = *keyboard;
    ModelConsole console(std::move(keyboard), std::make_unique<UnseenPresenter>());

    const auto asked = askSettings(console);
    ASSERT_TRUE(asked);
    ASSERT_EQ(writtenAndReadBack(*asked), *asked)
        << "typed [" << typed[0] << "] [" << typed[1] << "] [" << typed[2] << "] [" << typed[3] << ']';
    // Eight lines are offered and four accepted, so with none refused four are left. One refusal
    // uses up a fifth line, leaves three and adds 4 - 3 = 1.
    refused += 4 - static_cast<int>(lines.lines().size());
    quoted += board.read("SF/WORK/HORALUX.CFG")->find('"') != std::string::npos;
  }
  // The lines reached every form: some written in quotes, some refused.
  EXPECT_GT(quoted, 0);
  EXPECT_GT(refused, 0);
}

// A file that read back correctly when every value was written plainly is written byte for byte
// as it was; and no value without NUL, 1Ah and quotes is lost.
TEST_F(SettingsFile, FilesThatReadBackPlainlyStayByteForByte) {
  std::mt19937 random(1997);
  int plain = 0;
  for (int round = 0; round < 600; ++round) {
    Settings settings;
    std::string plainFile;
    // Each entry is a pointer to a member of Settings, in the order of the file's lines, so the
    // same loop fills the values and builds the file.
    for (auto value : SettingsFileLines) {
      settings.*value = randomText(random, 5);
      plainFile += settings.*value + "\r\n";
    }
    TextReader reader(std::make_unique<MemoryByteSource>(plainFile));
    bool readsBack = true;
    // Stops reading at the first field that differs. A value such as "a,b" comes back as "a",
    // which is enough to show that the plain form does not serve.
    for (auto value : SettingsFileLines) readsBack = readsBack && reader.readField() == settings.*value;

    const bool storable =
        std::ranges::all_of(SettingsFileLines, [&](auto value) { return canBeStored(settings.*value); });
    // Values that survive plainly must give exactly the plain bytes, without needless quotes; the
    // others need only survive the round trip. A set with a value that cannot be stored is not
    // written at all.
    if (readsBack) {
      ++plain;
      ASSERT_TRUE(writeSettings(files, settings));
      ASSERT_EQ(board.read("SF/WORK/HORALUX.CFG"), plainFile);
    } else if (storable) {
      ASSERT_EQ(writtenAndReadBack(settings), settings);
    }
    for (auto value : SettingsFileLines) {
      // The s suffix keeps the leading NUL in the set; as a C string the set would be empty and
      // would match nothing. The check goes one way only, as a value with a quote in it may still
      // be storable.
      if ((settings.*value).find_first_of("\0\x1A\""s) == std::string::npos) {
        EXPECT_TRUE(canBeStored(settings.*value)) << '[' << settings.*value << ']';
      }
    }
  }
  EXPECT_GT(plain, 0);
}

TEST_F(SettingsFile, WhyItCouldNotBeRead) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nothing: no file
    std::string reason;
  };
  // A 1Ah hides the fourth value, so that file counts as short. Its literal is split because the C
  // of the path would otherwise be read as a further hex digit. A single LF without CR is enough
  // for the last reason.
  const Case cases[] = {
      {"missing", std::nullopt, "File not found"},
      {"empty", "", "the file holds fewer than four values"},
      {"three lines", "Board\r\nHOURS\r\nC:\\SF\\WORK\r\n", "the file holds fewer than four values"},
      {"fourth value after 1Ah",
       "Board\r\nHOURS\r\nC:\\SF\\WORK\r\n\x1A"
       "C:\\SF\\DISPLAY\r\n",
       "the file holds fewer than four values"},
      {"LF line ends", "Board\nHOURS\nC:\\SF\\WORK\nC:\\SF\\DISPLAY\n", "its lines end with LF alone"},
      {"one line with LF alone", "Board\r\nHOURS\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY", "its lines end with LF alone"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
    if (c.bytes) board.write("SF/WORK/HORALUX.CFG", *c.bytes);
    const auto read = readSettings(files);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error().reason(), c.reason) << c.name;
    // A failed read must give its slot back as well.
    EXPECT_FALSE(files.isOpen(1)) << c.name;
  }

  std::filesystem::remove(board.path("SF/WORK/HORALUX.CFG"));
  // A directory of the file's name exists but cannot be read as a file, which gives another reason
  // than a missing file or a missing parent directory.
  board.makeDirectories("SF/WORK/HORALUX.CFG");
  EXPECT_EQ(readSettings(files).error().reason(), "Path/File access error");
  std::filesystem::remove_all(board.path("SF"));
  EXPECT_EQ(readSettings(files).error().reason(), "Path not found");
}

}  // namespace
}  // namespace horalux
