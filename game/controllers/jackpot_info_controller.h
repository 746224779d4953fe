// JackpotInfoController: the jackpot rules panel, opened and closed as a toggle from the game
// screen's jackpot button. The panel's texts are the two jackpot rules the lobby learnt (0 until
// then): the reset period in hours and the number of checked players the jackpot needs.
// Main thread only.
#pragma once

#include <string>

#include "app/controllers/controller.h"
#include "game/controllers/game_screen_controllers.h"
#include "game/tables/game_screen_panels.h"

namespace kavrik::game::controllers {

class JackpotInfoController final : public app::controllers::Controller, public IJackpotInfoController {
 public:
  using Action = app::controllers::Action;

  explicit JackpotInfoController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  // Opens when closed; closes when open.
  void Open(Action onOpenedCb = {}) override;
  using Controller::Close;

  // IJackpotInfoController.
  void OnClosePressed() override;
  bool Active() const override { return active_; }

  // The reset period in hours: seconds / 60 as a plain decimal number (1440 shows as "24").
  static std::string ResetTimeText(int jackpotResetTime);

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override { jackpotInfoUiView_ = nullptr; }

 private:
  tables::IJackpotInfoUiView* jackpotInfoUiView_ = nullptr;
  bool active_ = false;
};

}  // namespace kavrik::game::controllers
