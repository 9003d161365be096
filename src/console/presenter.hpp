#pragma once
// Where the screen model is shown. The console tells its presenter when a whole update is in the
// model; the presenter decides when to draw.
#include "console/screen_model.hpp"

namespace horalux {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // One whole update is in the model (the progress line's number, say): shown now, or held back
  // until a later update, present() or mayWait(). Called up to once a log record: it must be
  // cheap.
  virtual void updated(const ScreenModel& screen) = 0;
  // Whether updated() now would show the update at once.
  [[nodiscard]] virtual bool updateShownNow() const = 0;
  // Brings what is shown up to date with the screen now.
  virtual void present(const ScreenModel& screen) = 0;
  // The run may wait now (it reads on in the log): an update held back goes out if the run
  // waited long the last time, as it may again now.
  virtual void mayWait(const ScreenModel& screen) = 0;
  // A refused keystroke.
  virtual void beep() = 0;
  // Shows the screen a last time and gives the terminal back with its modes as they were; nothing
  // is drawn after. With leaveBelow the terminal cursor is then put on the line below the screen
  // (FrameRenderer::appendMoveBelow), for lines written to the terminal after it.
  virtual void giveBack(const ScreenModel& screen, bool leaveBelow) = 0;
};

// No terminal to show the screen on (a scheduler, CI): the model is kept unseen.
class UnseenPresenter final : public Presenter {
 public:
  void updated(const ScreenModel&) override {}
  [[nodiscard]] bool updateShownNow() const override { return false; }
  void present(const ScreenModel&) override {}
  void mayWait(const ScreenModel&) override {}
  void beep() override {}
  void giveBack(const ScreenModel&, bool) override {}
};

}  // namespace horalux
