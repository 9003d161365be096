#include "console/stream_keyboard.hpp"

#include <string_view>
#include <utility>

#include "console/line_editor.hpp"
#include "console/utf8_decoder.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

namespace {

// Enough bytes for 255 characters of at most four bytes each; the rest of a longer line is
// read and dropped.
constexpr std::size_t KeptBytes = MaxTypedLength * 4;

// U+FEFF in UTF-8, which some editors put at the start of a file of answers.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A line that goes on this long without a line end is no answer anybody typed (answers piped from
// /dev/zero, say): it is taken as the end of the input, so that the questions end.
constexpr std::size_t LongestLine = std::size_t{32} * 1024;

}  // namespace

Result<std::string> StreamKeyboard::readLine(ScreenModel& screen, Presenter& presenter) {
  if (ended_) return fail(FailureKind::InputPastEndOfFile);
  std::string raw;
  bool anything = false;
  bool cut = false;
  // One byte at a time: what follows the line stays in standard input for whoever reads next.
  for (std::size_t length = 0;; ++length) {
    if (length == LongestLine) {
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
