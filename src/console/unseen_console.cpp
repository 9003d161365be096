/*
 * Builds a console that keeps a screen model but pairs it with an unseen presenter and a keyboard
 * whose reads fail as ended input.
 */
#include "console/host_console.hpp"
#include "console/model_console.hpp"

namespace horalux {

namespace {

class NoKeyboard final : public Keyboard {
 public:
  Result<KeyboardLine> readLine(ScreenModel&, Presenter&) override { return fail(FailureKind::InputPastEndOfFile); }
};

}  // namespace

std::unique_ptr<TextConsole> makeUnseenConsole() {
  return std::make_unique<ModelConsole>(std::make_unique<NoKeyboard>(), std::make_unique<UnseenPresenter>());
}

}  // namespace horalux
