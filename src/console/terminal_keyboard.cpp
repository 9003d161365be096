#include "console/terminal_keyboard.hpp"

#include <poll.h>

#include <cerrno>
#include <utility>

#include "console/host_terminal.hpp"
#include "console/line_editor.hpp"
#include "posix/posix_io.hpp"

namespace horalux {

namespace {

enum class Keys { More, Line, End };

}  // namespace

Result<KeyboardLine> TerminalKeyboard::readLine(ScreenModel& screen, Presenter& presenter) {
  // Without its modes the terminal would echo and edit the line itself, unseen by the screen.
  const KeyboardMode mode(fd_);
  if (mode.error() != 0) return mode.failure();
  LineEditor editor(screen);
  const unsigned char endOfFile = keyboardEndOfFile();

  // One chunk of keys; the keys after the Enter are kept for the next line.
  auto take = [&](std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto key = static_cast<unsigned char>(keys[i]);
      if (key == endOfFile && endOfFile != 0 && editor.line().empty()) return Keys::End;
      if (editor.feed(key)) {
        typedAhead_.assign(keys.substr(i + 1));
        return Keys::Line;
      }
    }
    return Keys::More;
  };
  auto show = [&] {
    for (int beeps = editor.takeBeeps(); beeps > 0; --beeps) presenter.beep();
    presenter.present(screen);
  };
  auto finish = [&](Keys outcome) -> Result<KeyboardLine> {
    show();
    if (outcome != Keys::Line) return fail(FailureKind::InputPastEndOfFile);
    return KeyboardLine{.text = editor.line()};
  };

  if (const auto outcome = take(std::exchange(typedAhead_, {})); outcome != Keys::More) return finish(outcome);
  show();

  char keys[256];
  for (;;) {
    // poll() returns on a signal even where reads are restarted: after a stop or a resize the
    // screen is repainted at once.
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, -1) < 0) {
      if (errno != EINTR) return finish(Keys::End);
      presenter.present(screen);
      continue;
    }
    const ssize_t got = readRetrying(fd_, keys, sizeof keys);
    if (got < 0 && errno == EAGAIN) continue;
    if (got <= 0) return finish(Keys::End);  // the terminal hung up
    if (const auto outcome = take(std::string_view(keys, static_cast<std::size_t>(got))); outcome != Keys::More) {
      return finish(outcome);
    }
    show();
  }
}

}  // namespace horalux
