#pragma once
// Where the screen model is shown. The console tells its presenter of every change; the
// presenter decides when to draw.
#include "console/screen_model.hpp"

namespace horalux {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // The screen has changed; called for every console operation, so it must be cheap.
  virtual void changed(const ScreenModel& screen) = 0;
  // Brings what is shown up to date with the screen now.
  virtual void present(const ScreenModel& screen) = 0;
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
  void changed(const ScreenModel&) override {}
  void present(const ScreenModel&) override {}
  void beep() override {}
  void giveBack(const ScreenModel&, bool) override {}
};

}  // namespace horalux
