/*
 * Turns keyboard bytes into one edited line and echoes each change on the screen model. A byte
 * meets the escape filter first, then the control keys, and what is left goes through the UTF-8
 * decoder to add(). The line and the cells drawn for it must stay in step, since Backspace takes
 * one from each.
 */
#include "console/line_editor.hpp"

namespace horalux {

namespace {

constexpr unsigned char Esc = 0x1B;
constexpr unsigned char Tab = 0x09;

}  // namespace

bool LineEditor::inEscape(unsigned char byte) noexcept {
  switch (escape_) {
    case Escape::None:
      if (byte != Esc) return false;
      escape_ = Escape::Started;
      return true;
    case Escape::Started:
      if (byte == '[' || byte == 'O') {
        escape_ = Escape::Sequence;
        return true;
      }
      // Escape alone, followed by an ordinary key (or by another Escape).
      escape_ = byte == Esc ? Escape::Started : Escape::None;
      // After 1B an 'x' gives false here, so feed() types it as usual.
      return byte == Esc;
    case Escape::Sequence:
      // Parameters and intermediates run on until a final byte 40h-7Eh.
      if (byte >= 0x40 && byte <= 0x7E) escape_ = Escape::None;
      return true;
  }
  return false;
}

void LineEditor::add(DecodedUnit unit) {
  const auto byte = cp437Of(unit);
  if (!byte || line_.size() >= MaxTypedLength) {
    ++beeps_;
    return;
  }
  line_.push_back(static_cast<char>(*byte));
  screen_.putCharacter(*byte);
}

void LineEditor::flushPending() {
  decoder_.flush([this](DecodedUnit unit) { add(unit); });
}

bool LineEditor::feed(unsigned char byte) {
  if (inEscape(byte)) {
    flushPending();
    return false;
  }
  if (byte < 0x20 || byte == 0x7F) {
    // The decoder is emptied before the key acts, so what it still held reaches add() before Enter
    // ends the line or Backspace takes its last character.
    flushPending();
    switch (byte) {
      case '\r':
      case '\n': return true;
      case 0x7F:
      case 0x08:
        if (!line_.empty()) {
          line_.pop_back();
          screen_.eraseBack();
        }
        return false;
      case Tab: add(DecodedUnit{false, Tab}); return false;
      default: return false;  // other control keys edit nothing
    }
  }
  decoder_.feed(byte, [this](DecodedUnit unit) { add(unit); });
  return false;
}

}  // namespace horalux
