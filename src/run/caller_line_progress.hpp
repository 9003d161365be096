#pragma once
#include "console/text_console.hpp"
#include "console/title_screen.hpp"
#include "text/number.hpp"

namespace horalux {

// The scan's progress hook, joining it to the progress line on row 11 (showCallerLine). The scan
// reports the caller number only when it changed, about once a record, millions of times in a
// large log; the console's presenter alone decides which numbers the terminal shows. A number
// that the terminal would not show now and whose cells the next number covers changes nothing
// that anyone sees, so it is not written: it waits, and is written only if the next does not
// cover it, or before the scan reads on or ends. Nothing else may use the console between the
// scan's first number and its end.
class CallerLineProgress final {
 public:
  explicit CallerLineProgress(TextConsole& console) noexcept : console_(console) {}
  // Inline, so that the scan's loop runs it in place.
  void callerNumber(Real lastCaller) {
    // What the waiting number writes beyond this one's cells must land first.
    if (waiting_ && !callerLineCovers(lastCaller, latest_)) showCallerLine(console_, latest_);
    if (console_.updateShownNow()) {
      showCallerLine(console_, lastCaller);
      waiting_ = false;
      return;
    }
    latest_ = lastCaller;
    waiting_ = true;
  }
  // The scan reads on in the log, which may wait on a slow file system.
  void aboutToRead() {
    showWaiting();
    console_.mayWait();
  }
  // The last number stands on the terminal.
  void scanEnded() {
    showWaiting();
    console_.present();
  }

 private:
  void showWaiting() {
    if (waiting_) showCallerLine(console_, latest_);
    waiting_ = false;
  }

  TextConsole& console_;
  Real latest_ = 0;
  bool waiting_ = false;  // latest_ is not on the screen yet
};

}  // namespace horalux
