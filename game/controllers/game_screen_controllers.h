// The game screen's sub-controllers as the game screen's controller and their panels reach them:
//
// - IBuyInController: the buy-in panel opened by an empty seat's sit button. It asks the server for
//   the seat's limits and the wallet, keeps the two buy-in options and either sits the player down
//   with the amount the slider reported last or, beyond the wallet, opens the store's chips tab.
// - IInGameOptionsController: the sliding options menu (leave, stand up, new table, feedback, the
//   two buy-in options, and the debug tools while the debug-tools setting is on). A costly leave
//   is confirmed with the exit decision popup. Leave, fill, destroy and the hand profile editor go
//   back to the game screen's controller through the actions it sets; an action not set is skipped.
// - IJackpotInfoController: the jackpot rules panel, opened and closed as a toggle; Active tells
//   whether it is open.
//
// Each extends IController (Open and Close come from there). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/controllers/i_controller.h"
#include "app/controllers/i_lobby_controllers.h"

namespace kavrik::game::model {
class IBasicGameController;
}

namespace kavrik::game::controllers {

class IBuyInController : public virtual app::controllers::IController {
 public:
  virtual void SetStoreController(std::shared_ptr<app::controllers::IStoreController> storeController) = 0;
  // A back-link: the game screen's controller owns this one and outlives it.
  virtual void SetGameController(model::IBasicGameController* basicGameController) = 0;
  // The panel's buy button: within the wallet ("BUY-IN") and beyond it (" BUY CHIPS").
  virtual void OnBuyInButtonPressed() = 0;
  virtual void OnBuyChipsButtonPressed() = 0;
  // Every amount the slider reports.
  virtual void OnWalletUpdated(std::int64_t fillAmount) = 0;
  // The automatic re-buy toggle changed.
  virtual void SetBuyIn() = 0;
  // The buy-at-max toggle changed.
  virtual void SetSliderBuyInAtMax() = 0;
  // Each time the panel's buy text is set (every slider report).
  virtual void UpdateSliderAfterChangeForBuyAtMax() = 0;
  // The panel hides.
  virtual void ResetBuyAtMaxToggle() = 0;
  // The buy-at-max toggle was pressed while off.
  virtual void ShouldBuyInAtMaxToggleShow() = 0;
};

class IInGameOptionsController : public virtual app::controllers::IController {
 public:
  using Action = app::controllers::Action;

  virtual void OnCloseRequested() = 0;
  // `showDecisionPopup`: the player cannot leave freely now and must confirm first.
  virtual void OnExitRequested(bool showDecisionPopup) = 0;
  virtual void SetOnExitRequested(Action action) = 0;
  virtual void SetOnFillRequest(Action action) = 0;
  virtual void SetOnDestroyRequest(Action action) = 0;
  virtual void SetOnHandProfileRequest(Action action) = 0;
  virtual void OnFeedbackRequested() = 0;
  virtual void OnFillRequested() = 0;
  virtual void OnDestroyRequested() = 0;
  virtual void OnStandUpRequest() = 0;
  virtual void OnTestHandButtonPressed() = 0;
  virtual void OnNewTableButtonPressed(bool showDecisionPopup) = 0;
  // The menu's toggles, sent on every hide.
  virtual void UpdateGameOptions(bool autoBuyIn, bool buyAtMax) = 0;
  virtual void ShouldBuyInAtMaxToggleShow() = 0;
};

class IJackpotInfoController : public virtual app::controllers::IController {
 public:
  virtual void OnClosePressed() = 0;
  virtual bool Active() const = 0;
};

}  // namespace kavrik::game::controllers
