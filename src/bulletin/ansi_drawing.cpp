#include "bulletin/ansi_drawing.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace horalux {
namespace {

constexpr char Escape = '\x1B';

// SGR numbers its colours black, red, green, yellow, blue, magenta, cyan, white; the PC's text
// mode black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<std::uint8_t, 8> TextModeColour = {0, 4, 2, 6, 1, 5, 3, 7};

struct Colours {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool bright = false;
};

// One parameter of a select-graphic-rendition sequence; an empty one counts as 0.
void applySgr(Colours& colours, std::string_view parameter) {
  int code = 0;
  if (!parameter.empty()) {
    const auto [end, error] = std::from_chars(parameter.data(), parameter.data() + parameter.size(), code);
    if (error != std::errc{} || end != parameter.data() + parameter.size()) return;
  }
  if (code == 0) {
    colours = Colours{};
  } else if (code == 1) {
    colours.bright = true;
  } else if (code == 22) {
    colours.bright = false;
  } else if (code >= 30 && code <= 37) {
    colours.foreground = TextModeColour[static_cast<std::size_t>(code - 30)];
  } else if (code == 39) {
    colours.foreground = Colours{}.foreground;
  } else if (code >= 40 && code <= 47) {
    colours.background = TextModeColour[static_cast<std::size_t>(code - 40)];
  } else if (code == 49) {
    colours.background = Colours{}.background;
  }
}

void applySgrSequence(Colours& colours, std::string_view parameters) {
  for (;;) {
    const auto end = parameters.find(';');
    applySgr(colours, parameters.substr(0, end));
    if (end == std::string_view::npos) return;
    parameters.remove_prefix(end + 1);
  }
}

// ECMA-48's control sequence after ESC [: parameter bytes 30h-3Fh, intermediate bytes 20h-2Fh,
// one final byte 40h-7Eh. Gives the length up to and with the final byte, or 0 when the bytes
// end first or break the form.
std::size_t controlSequenceLength(std::string_view rest) {
  std::size_t at = 0;
  while (at < rest.size() && rest[at] >= 0x30 && rest[at] <= 0x3F) ++at;
  while (at < rest.size() && rest[at] >= 0x20 && rest[at] <= 0x2F) ++at;
  if (at < rest.size() && rest[at] >= 0x40 && rest[at] <= 0x7E) return at + 1;
  return 0;
}

// The bytes that move the cursor or begin a sequence; every other one is drawn.
constexpr std::array<bool, 256> Moves = [] {
  std::array<bool, 256> moves{};
  for (const char byte : {'\r', '\n', '\f', Escape}) moves[static_cast<unsigned char>(byte)] = true;
  return moves;
}();

// Where the next drawn character goes: a row and column, and whether column 80 was drawn in.
struct Cursor {
  std::size_t row = 0;
  std::size_t column = 0;
  bool pastEnd = false;  // a character stood in column 80: the next one begins the next row
};

// A run of bytes drawn as characters, a row's part at a time: the bulletin's rows are such runs
// between their colour sequences, so each is placed whole rather than cell by cell.
void drawCharacters(std::vector<std::vector<DrawnCell>>& rows, Cursor& cursor, const Colours& colours,
                    std::string_view characters) {
  const auto foreground = static_cast<std::uint8_t>(colours.foreground + (colours.bright ? 8 : 0));
  constexpr auto Columns = static_cast<std::size_t>(DrawingColumns);
  while (!characters.empty()) {
    if (cursor.pastEnd) {
      ++cursor.row;
      cursor.column = 0;
      cursor.pastEnd = false;
    }
    if (rows.size() <= cursor.row) rows.resize(cursor.row + 1);
    auto& cells = rows[cursor.row];
    const std::size_t count = std::min(characters.size(), Columns - cursor.column);
    if (cells.size() < cursor.column + count) {
      cells.reserve(Columns);
      cells.resize(cursor.column + count);
    }
    for (std::size_t at = 0; at < count; ++at) {
      cells[cursor.column + at] = {static_cast<unsigned char>(characters[at]), foreground, colours.background};
    }
    characters.remove_prefix(count);
    cursor.column += count;
    if (cursor.column == Columns) {
      cursor.column = Columns - 1;
      cursor.pastEnd = true;
    }
  }
}

}  // namespace

std::vector<std::vector<DrawnCell>> drawAnsi(std::string_view bytes) {
  std::vector<std::vector<DrawnCell>> rows;
  rows.reserve(32);  // a bulletin's rows, at its tallest
  Cursor cursor;
  Colours colours;

  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = at;
    while (end < bytes.size() && !Moves[static_cast<unsigned char>(bytes[end])]) ++end;
    if (end > at) {
      drawCharacters(rows, cursor, colours, bytes.substr(at, end - at));
      at = end;
      continue;
    }
    const char byte = bytes[at++];
    if (byte == '\r') {
      cursor.column = 0;
      cursor.pastEnd = false;
    } else if (byte == '\n') {
      ++cursor.row;
      cursor.pastEnd = false;
    } else if (byte == '\f') {
      rows.clear();
      cursor = Cursor{};
    } else if (at < bytes.size() && bytes[at] == '[') {  // ESC [
      const std::string_view rest = bytes.substr(at + 1);
      const std::size_t length = controlSequenceLength(rest);
      if (length > 0 && rest[length - 1] == 'm') applySgrSequence(colours, rest.substr(0, length - 1));
      at += 1 + length;  // a broken sequence loses its ESC [ alone
    }
  }
  return rows;
}

}  // namespace horalux
