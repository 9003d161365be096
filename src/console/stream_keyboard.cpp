#include "console/stream_keyboard.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "console/line_editor.hpp"
#include "console/utf8_decoder.hpp"
#include "posix/posix_io.hpp"
#include "text/hex_text.hpp"
#include "text/utf8.hpp"

namespace horalux {

namespace {

// U+FEFF in UTF-8, which some editors put at the start of a file of answers.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A line that goes on this long without a line end is no answer anybody typed (answers piped from
// /dev/zero, say): it is taken as the end of the input, so that the questions end.
constexpr std::size_t LongestLine = std::size_t{32} * 1024;

// A code point as U+ and at least four hexadecimal digits.
std::string codePointName(char32_t c) { return "U+" + hexText(c, 4); }

// The line as a terminal would have taken it, typed key by key: its characters in CP437, a
// character CP437 lacks refused, nothing past the 255th; and why, when it would not have taken
// the line whole (the first refusal it would have met).
void takeAsTyped(KeyboardLine& line) {
  std::size_t characters = 0;
  bool tooLong = false;
  auto take = [&](DecodedUnit unit) {
    ++characters;
    const auto byte = cp437Of(unit);
    if (!byte) {
      if (line.untaken.empty()) {
        line.untaken = '"';
        line.untaken += utf8Of(unit.value).view();
        line.untaken += "\" (";
        line.untaken += codePointName(unit.value);
        line.untaken += ") is a character that code page 437 lacks";
      }
      return;
    }
    if (line.text.size() == MaxTypedLength) {
      if (line.untaken.empty()) tooLong = true;
      return;
    }
    line.text.push_back(static_cast<char>(*byte));
  };
  Utf8Decoder decoder;
  for (const char b : line.given) decoder.feed(static_cast<unsigned char>(b), take);
  decoder.flush(take);
  if (tooLong) {
    line.untaken = "it has " + std::to_string(characters) + " characters, and " + std::to_string(MaxTypedLength) +
                   " at most are taken";
  }
}

}  // namespace

Result<KeyboardLine> StreamKeyboard::readLine(ScreenModel& screen, Presenter& presenter) {
  if (ended_) return fail(FailureKind::InputPastEndOfFile);
  std::string raw;
  bool anything = false;
  // One byte at a time: nothing after the line's LF is read, so what follows it stays in
  // standard input, unread, whatever the questions make of this line.
  for (;;) {
    if (raw.size() == LongestLine) {
      ended_ = true;
      return fail(FailureKind::InputPastEndOfFile, FailureCause::EndlessLine);
    }
    char byte = 0;
    const ssize_t got = readRetrying(fd_, &byte, 1);
    if (got <= 0) {
      ended_ = true;  // end of input, or input that cannot be read: nothing more will come
      if (!anything) return fail(FailureKind::InputPastEndOfFile);
      break;
    }
    anything = true;
    if (byte == '\n') {
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      break;
    }
    raw.push_back(byte);
  }
  if (std::exchange(atStart_, false) && raw.starts_with(ByteOrderMark)) raw.erase(0, ByteOrderMark.size());

  KeyboardLine line{.piped = true, .number = ++lines_, .given = std::move(raw)};
  takeAsTyped(line);
  echoAsTyped(screen, line.text);
  presenter.present(screen);
  return line;
}

}  // namespace horalux
