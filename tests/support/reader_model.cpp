#include "support/reader_model.hpp"

#include <utility>

namespace horalux::testing {

namespace {
constexpr std::size_t Kept = 32767;
}

int ReaderModel::take() {
  if (putBack_) return *std::exchange(putBack_, std::nullopt);
  while (!ended_ && next_ < bytes_.size()) {
    const auto c = static_cast<unsigned char>(bytes_[next_++]);
    if (c == 0x1A) break;
    if (c != 0x00) return c;
  }
  ended_ = true;
  return End;
}

void ReaderModel::takeLineFeedAfterCr() {
  const int c = take();
  // End is not put back, or it would come out later as a byte.
  if (c != '\n' && c != End) putBack(c);
}

// Bytes past the limit are dropped but still consumed, so the next read starts after the whole
// line.
void ReaderModel::keep(std::string& text, int c) const {
  if (text.size() < Kept) text += static_cast<char>(c);
}

std::optional<std::string> ReaderModel::readLine() {
  int c = take();
  if (c == End) return std::nullopt;
  std::string line;
  // Not an LF, so a CR at the very start ends an empty line.
  int previous = End;
  for (; c != End; previous = c, c = take()) {
    // A CR ends the line, unless it directly follows an LF.
    if (c == '\r' && previous != '\n') {
      takeLineFeedAfterCr();
      break;
    }
    keep(line, c);
  }
  return line;
}

std::optional<std::string> ReaderModel::readField() {
  int c = take();
  while (c == ' ') c = take();
  if (c == End) return std::nullopt;

  std::string text;
  if (c == '"') {
    for (c = take(); c != End && c != '"'; c = take()) keep(text, c);
    // An unclosed quote gives what there was, not a failure.
    if (c == End) return text;
    do c = take();
    while (c == ' ');
    if (c == '\r') takeLineFeedAfterCr();
    else if (c != ',' && c != End) putBack(c);
    return text;
  }

  // LFs are left out of the field: A, LF, CR, B gives "AB".
  bool afterLineFeed = false;
  for (; c != End && c != ','; c = take()) {
    if (c == '\n') {
      afterLineFeed = true;
      continue;
    }
    if (c == '\r') {
      if (afterLineFeed) {  // a CR right after LFs is dropped and ends nothing
        afterLineFeed = false;
        continue;
      }
      takeLineFeedAfterCr();
      break;
    }
    afterLineFeed = false;
    keep(text, c);
  }

  // Trailing blanks go, then leading TABs; a quote after them takes the text up to the next one.
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t i = 0;
  while (i < text.size() && text[i] == '\t') ++i;
  if (i < text.size() && text[i] == '"') {
    // Text after the closing quote is lost; without one, the rest is taken.
    const std::size_t close = text.find('"', i + 1);
    return text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

}  // namespace horalux::testing
