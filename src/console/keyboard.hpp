#pragma once
#include <string>
#include <string_view>

#include "console/presenter.hpp"
#include "console/screen_model.hpp"
#include "console/text_console.hpp"
#include "failure/run_failure.hpp"

namespace horalux {

// Where typed lines come from. A keyboard echoes what is typed on the screen and has it
// presented as it goes; "Input past end of file" when the input has ended.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  [[nodiscard]] virtual Result<KeyboardLine> readLine(ScreenModel& screen, Presenter& presenter) = 0;
};

// Shows a line read whole (from a pipe, a file, a test) as if it had been typed.
inline void echoAsTyped(ScreenModel& screen, std::string_view line) noexcept {
  for (const char c : line) screen.putCharacter(static_cast<unsigned char>(c));
}

}  // namespace horalux
