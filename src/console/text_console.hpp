#pragma once
// The 80 x 25 text screen in the sixteen colours of the PC colour text mode, and the keyboard.
// Every screen output and keyboard input of the program passes through it.
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

// One line from the keyboard. A line piped to standard input (no terminal) also keeps what a
// diagnostic about it names, and whether a terminal would have taken it as it stands.
struct KeyboardLine {
  std::string text{};      // in CP437: what the screen shows and the answer is read from
  bool piped = false;      // from standard input that is no terminal: nobody can type it again
  std::size_t number = 0;  // piped: the line's number in the input, from 1
  std::string given{};     // piped: its bytes as they came, without the line end
  std::string untaken{};   // piped: why a terminal would not have taken it; empty when it would
  friend bool operator==(const KeyboardLine&, const KeyboardLine&) = default;
};

class TextConsole {
 public:
  virtual ~TextConsole() = default;

  virtual void clearScreen() = 0;
  virtual void moveCursor(int row, int column) = 0;             // 1..25, 1..80
  virtual void setColours(int foreground, int background) = 0;  // 0..31, 0..15
  virtual void showText(std::string_view text) = 0;
  virtual void showLine(std::string_view text) = 0;
  virtual void showBlanks(int count) = 0;

  // One line typed at the keyboard, or read from standard input when that is not a terminal.
  // "Input past end of file" when the input has ended.
  [[nodiscard]] virtual Result<KeyboardLine> readKeyboardLine() = 0;

  // One whole update is on the screen (a number of the progress line): the terminal shows it now
  // or soon, at most about 30 times a second, never a part of it.
  virtual void updateEnded() = 0;
  // Whether an update ended now would be shown at once; cheap enough for every log record.
  [[nodiscard]] virtual bool updateShownNow() const = 0;
  // Brings the terminal up to date with the screen; the run calls it before it writes to
  // standard output and before a pause.
  virtual void present() = 0;
  // The run may wait now (it reads on in the log): an update held back goes out first if the
  // last wait was long, so that a slow log shows each number it reached.
  virtual void mayWait() = 0;

  // The screen's end: the terminal is brought up to date and given back with its modes as they
  // were, and nothing more is drawn. With leaveBelow its cursor is then put at the start of the
  // line below the last row the screen used, so that lines written to the terminal afterwards
  // cover nothing of the screen.
  virtual void endScreen(bool leaveBelow) = 0;
};

}  // namespace horalux
