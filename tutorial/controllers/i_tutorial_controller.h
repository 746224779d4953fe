// ITutorialController: what the tutorial's pages, its overlay and its decision panels call on the
// tutorial screen's controller. The controller is also the decision controller of the overlay's
// own check-or-fold and stand-or-discard panels, so the panels reach it through those interfaces;
// a press does something only on a page that armed that button, and only once.
//
// The positions returned by the Show operations are where the pages put the pointing hand: the
// highlighted button's place, or the zero position while no overlay is loaded. Main thread only.
#pragma once

#include <functional>

#include "app/controllers/i_controller.h"
#include "game/controllers/decision_controllers.h"
#include "game/model/basic_game_controller.h"
#include "game/model/game_result_listener.h"
#include "platform/engine/math.h"

namespace kavrik::tutorial::views {
class IBasicTutorialUiView;
}

namespace kavrik::tutorial::controllers {

class ITutorialController : public virtual game::model::IGameController,
                            public virtual game::controllers::ICheckOrFoldController,
                            public virtual game::controllers::IStandOrDiscardController {
 public:
  // False in both tutorials: the overlay never shows a page number.
  virtual bool ShowPageNumber() const = 0;
  // Stores the overlay, then opens the screen; `onOpened` runs once it shows.
  virtual void Open(views::IBasicTutorialUiView* view, app::controllers::Action onOpened) = 0;
  // The exit request; `onPressedNoButton` (may be empty) runs when the player stays.
  virtual void OnPressedExitButton(std::function<void()> onPressedNoButton) = 0;
  // Leaves for the lobby or straight into a game; any other reason only tracks the end.
  virtual void OnPressedYesButtonForExit(game::model::LeaveTableReason reason) = 0;
  // One-shot actions of the overlay's buttons, each replacing the earlier one.
  virtual void SetCheckButtonAction(std::function<void()> action) = 0;
  virtual void SetDiscardButtonAction(std::function<void()> action) = 0;
  virtual void SetStandButtonAction(std::function<void()> action) = 0;
  virtual void ShowDarkLayer() = 0;
  virtual void HideDarkLayer() = 0;
  virtual platform::Vector3 ShowCheckOrFold(bool highLightCheckButton, bool showAnim) = 0;
  virtual void HideCheckOrFold() = 0;
  virtual platform::Vector3 ShowDiscard(bool highLightDiscardButton, bool showAnim) = 0;
  virtual void HideDiscard() = 0;
  virtual void SetEnableDiscardButton(bool enable) = 0;
  virtual platform::Vector3 ShowStand(bool highLightStandButton, bool showAnim) = 0;
  virtual void HideStand() = 0;
  virtual void SetEnableStandButton(bool enable) = 0;
  virtual void ShowStandOrDiscardTooltip(bool enable) = 0;
  virtual void ShowExitButton() = 0;
  virtual void HideExitButton() = 0;

  using game::controllers::ICheckOrFoldController::Open;
  using game::controllers::IStandOrDiscardController::Open;
  using game::model::IGameController::Open;
};

}  // namespace kavrik::tutorial::controllers
