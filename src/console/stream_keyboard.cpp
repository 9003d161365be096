#include "console/stream_keyboard.hpp"

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "console/line_editor.hpp"
#include "console/utf8_decoder.hpp"

namespace horalux {

namespace {

// Enough bytes for 255 characters of at most four bytes each; the rest of a longer line is
// read and dropped.
constexpr std::size_t KeptBytes = MaxTypedLength * 4;

// U+FEFF in UTF-8, which some editors put at the start of a file of answers.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

Result<std::string> StreamKeyboard::readLine(ScreenModel& screen, Presenter& presenter) {
  if (ended_) return fail(FailureKind::InputPastEndOfFile);
  std::string raw;
  bool anything = false;
  bool cut = false;
  // One byte at a time: what follows the line stays in standard input for whoever reads next.
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;  // end of input, or input that cannot be read: nothing more will come
      if (!anything) return fail(FailureKind::InputPastEndOfFile);
      break;
    }
    anything = true;
    if (byte == '\n') {
      if (!cut && !raw.empty() && raw.back() == '\r') raw.pop_back();
      break;
    }
    if (raw.size() < KeptBytes) {
      raw.push_back(byte);
    } else {
      cut = true;
    }
  }
  if (std::exchange(atStart_, false) && raw.starts_with(ByteOrderMark)) raw.erase(0, ByteOrderMark.size());
  std::string line = utf8ToCp437(raw);
  if (line.size() > MaxTypedLength) line.resize(MaxTypedLength);
  echoAsTyped(screen, line);
  presenter.present(screen);
  return line;
}

}  // namespace horalux
