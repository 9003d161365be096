#include "bulletin/ansi_drawing.hpp"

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

}  // namespace

std::vector<std::vector<DrawnCell>> drawAnsi(std::string_view bytes) {
  std::vector<std::vector<DrawnCell>> rows;
  std::size_t row = 0;
  std::size_t column = 0;
  bool pastEnd = false;  // a character stood in column 80: the next one begins the next row
  Colours colours;

  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (byte == '\r') {
      column = 0;
      pastEnd = false;
    } else if (byte == '\n') {
      ++row;
      pastEnd = false;
    } else if (byte == '\f') {
      rows.clear();
      row = column = 0;
      pastEnd = false;
    } else if (byte == Escape) {
      if (at + 1 < bytes.size() && bytes[at + 1] == '[') {
        const std::string_view rest = bytes.substr(at + 2);
        const std::size_t length = controlSequenceLength(rest);
        if (length > 0 && rest[length - 1] == 'm') applySgrSequence(colours, rest.substr(0, length - 1));
        at += 1 + length;  // a broken sequence loses its ESC [ alone
      }
    } else {
      if (pastEnd) {
        ++row;
        column = 0;
        pastEnd = false;
      }
      if (rows.size() <= row) rows.resize(row + 1);
      auto& cells = rows[row];
      if (cells.size() <= column) cells.resize(column + 1);
      const auto bright = static_cast<std::uint8_t>(colours.bright ? 8 : 0);
      cells[column] = {static_cast<unsigned char>(byte), static_cast<std::uint8_t>(colours.foreground + bright),
                       colours.background};
      if (column + 1 < static_cast<std::size_t>(DrawingColumns)) {
        ++column;
      } else {
        pastEnd = true;
      }
    }
  }
  return rows;
}

}  // namespace horalux
