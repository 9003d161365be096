#pragma once
// Editing one typed line, key by key, on the screen model: characters echo at the cursor,
// Backspace takes back the last one, Enter ends the line.
#include <string>
#include <utility>

#include "console/screen_model.hpp"
#include "console/utf8_decoder.hpp"

namespace horalux {

inline constexpr std::size_t MaxTypedLength = 255;

class LineEditor {
 public:
  explicit LineEditor(ScreenModel& screen) noexcept : screen_(screen) {}

  // Takes one byte from the keyboard; true once Enter has ended the line.
  bool feed(unsigned char byte);

  // The line so far, in CP437.
  [[nodiscard]] const std::string& line() const noexcept { return line_; }
  // Keystrokes refused since last asked (a full line, a character CP437 lacks).
  [[nodiscard]] int takeBeeps() noexcept { return std::exchange(beeps_, 0); }

 private:
  void add(DecodedUnit unit);
  void flushPending();
  [[nodiscard]] bool inEscape(unsigned char byte) noexcept;

  ScreenModel& screen_;
  std::string line_;
  Utf8Decoder decoder_;
  int beeps_ = 0;
  // Cursor and function keys send escape sequences; they edit nothing and are dropped.
  enum class Escape { None, Started, Sequence } escape_ = Escape::None;
};

}  // namespace horalux
