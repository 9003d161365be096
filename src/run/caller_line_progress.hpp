#pragma once
#include "console/text_console.hpp"
#include "console/title_screen.hpp"
#include "text/number.hpp"

namespace horalux {

// The scan's progress hook, joining it to the progress line on row 11 (showCallerLine). The scan
// tells the caller number only when it changed, about once a record, millions of times in a
// large log: each goes onto the screen model as one update, and the console's presenter alone
// decides which of them the terminal shows. Nothing else may use the console between the scan's
// first number and its end.
class CallerLineProgress final {
 public:
  explicit CallerLineProgress(TextConsole& console) noexcept : console_(console) {}
  // Inline, so that the scan's loop runs it in place.
  void callerNumber(Real lastCaller) { showCallerLine(console_, lastCaller); }
  // The scan reads on in the log, which may wait on a slow file system.
  void aboutToRead() { console_.mayWait(); }
  // The last number stands on the terminal.
  void scanEnded() { console_.present(); }

 private:
  TextConsole& console_;
};

}  // namespace horalux
