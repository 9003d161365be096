// Keys from a Windows console: its input records' Unicode characters, as UTF-8 to the line
// editor (which turns them into CP437 or refuses them); Enter and Backspace by their key codes.
#include <io.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "console/host_terminal.hpp"
#include "console/line_editor.hpp"
#include "console/terminal_keyboard.hpp"
#include "text/utf8.hpp"
#include "win32/end_request.hpp"

namespace horalux {

namespace {

// Windows' consoles have no end-of-file key: a typed Ctrl-Z is refused with a beep.
constexpr unsigned char CtrlZ = 0x1A;

}  // namespace

Result<KeyboardLine> TerminalKeyboard::readLine(ScreenModel& screen, Presenter& presenter) {
  // Without its modes the console would echo and edit the line itself, unseen by the screen.
  const KeyboardMode mode(fd_);
  if (mode.error() != 0) return mode.failure();
  LineEditor editor(screen);
  const HANDLE console = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
  char16_t highSurrogate = 0;

  // The keys of one batch of records as bytes; those after the Enter are kept for the next line
  // (a pasted answer and the next one come in one batch).
  auto take = [&](std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto key = static_cast<unsigned char>(keys[i]);
      if (key == CtrlZ) {
        presenter.beep();
      } else if (editor.feed(key)) {
        typedAhead_.assign(keys.substr(i + 1));
        return true;
      }
    }
    return false;
  };
  auto show = [&] {
    for (int beeps = editor.takeBeeps(); beeps > 0; --beeps) presenter.beep();
    presenter.present(screen);
  };

  if (take(std::exchange(typedAhead_, {}))) {
    show();
    return KeyboardLine{.text = editor.line()};
  }
  show();
  for (;;) {
    INPUT_RECORD records[64];
    DWORD got = 0;
    // The wait for a key is where Ctrl-C and the console's closing end a run most often: it wakes
    // for them too (win32/end_request.hpp).
    if (waitOrEnd(console, INFINITE) != WAIT_OBJECT_0 || !::ReadConsoleInputW(console, records, 64, &got) || got == 0) {
      show();
      return fail(FailureKind::InputPastEndOfFile);
    }
    std::string keys;
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType != KEY_EVENT || !records[i].Event.KeyEvent.bKeyDown) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      std::string bytes;
      if (key.wVirtualKeyCode == VK_RETURN) {
        bytes = "\r";
      } else if (key.wVirtualKeyCode == VK_BACK) {
        bytes = "\x08";
      } else {
        const auto unit = static_cast<char16_t>(key.uChar.UnicodeChar);
        if (unit == 0) continue;  // a shift, a cursor or a function key
        if (unit >= 0xD800 && unit < 0xDC00) {
          highSurrogate = unit;
          continue;
        }
        char32_t character = unit;
        if (unit >= 0xDC00 && unit < 0xE000) {
          if (highSurrogate == 0) continue;
          character = 0x10000 + ((char32_t{highSurrogate} - 0xD800) << 10U) + (char32_t{unit} - 0xDC00);
        }
        highSurrogate = 0;
        if (character == char32_t{CtrlZ}) {
          keys += static_cast<char>(CtrlZ);  // once, whatever its repeat count
          continue;
        }
        bytes = utf8Of(character).view();
      }
      for (WORD repeat = 0; repeat < (key.wRepeatCount == 0 ? 1 : key.wRepeatCount); ++repeat) keys += bytes;
    }
    if (take(keys)) {
      show();
      return KeyboardLine{.text = editor.line()};
    }
    show();
  }
}

}  // namespace horalux
