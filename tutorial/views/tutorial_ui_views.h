// The tutorial overlay and its stand-or-discard panel as the tutorial controller drives them.
//
// IBasicTutorialUiView: the controller's screen view over the tutorial table. It holds the dark
// layer, the exit button, the page-number text and the tutorial's two decision panels, which it
// places at the player's info bar. The Show operations return where the pointing hand should go:
// the info bar's world position + (1.2, 0, 0) for a right-hand button (Check, Discard), - (1.2, 0, 0)
// for the left-hand one (Stand), and (9999, 9999, 9999) before SetPlayerDeckSkinView. The page
// number is shown only when the controller's ShowPageNumber is true. SetTutorialController gives
// both panels the controller as their decision controller; the exit button calls the controller's
// OnPressedExitButton with no step for a declined exit.
//
// IBasicTutorialDiscardCardsUiView: the tutorial's stand-or-discard panel (basic and variant
// forms alike): switched on by PlayShowAnimation, off at the end of PlayHideAnimation; its Discard
// (right) and Stand (left) buttons can be lifted above the dark layer and enabled one by one.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/views/i_ui_view.h"
#include "game/tables/decision_ui_view.h"
#include "game/tables/player_deck_view.h"
#include "platform/engine/math.h"

namespace kavrik::tutorial::controllers {
class ITutorialController;
}

namespace kavrik::tutorial::views {

class IBasicTutorialUiView : public virtual app::views::IUiView {
 public:
  virtual void SetTutorialController(
      std::shared_ptr<controllers::ITutorialController> tutorialController) = 0;
  virtual void OnPressedExitButton() = 0;
  virtual void OnShowDarkLayer() = 0;
  virtual void OnHideDarkLayer() = 0;
  virtual platform::Vector3 OnShowCheckOrFold(bool highLightCheckButton, bool showAnim) = 0;
  virtual void OnHideCheckOrFold() = 0;
  virtual platform::Vector3 OnShowDiscard(bool highLightDiscardButton, bool showAnim) = 0;
  virtual void OnHideDiscard() = 0;
  virtual void SetEnableDiscardButton(bool enable) = 0;
  virtual platform::Vector3 OnShowStand(bool highLightStandButton, bool showAnim) = 0;
  virtual void OnHideStand() = 0;
  virtual void SetEnableStandButton(bool enable) = 0;
  virtual void ShowStandOrDiscardTooltip(bool enable) = 0;
  virtual void SetPageNumber(const std::string& pageName) = 0;
  virtual void ShowExitButton() = 0;
  virtual void HideExitButton() = 0;
  virtual void SetPlayerDeckSkinView(
      std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView) = 0;
};

class IBasicTutorialDiscardCardsUiView : public virtual game::tables::IStandOrDiscardUiView {
 public:
  // Switches the panel on, then plays its opening; `onCompleted` may be empty.
  virtual void PlayShowAnimation(std::function<void()> onCompleted) = 0;
  // Plays its closing, then switches the panel off and runs `onCompleted` (may be empty).
  virtual void PlayHideAnimation(std::function<void()> onCompleted) = 0;
  // Makes Discard interactable and lifts it and the stand-or-select tooltip (order 2).
  virtual void HighLightDiscardButton() = 0;
  virtual void ResetHighLightDiscardButton() = 0;
  virtual platform::Vector3 GetDiscardButtonPos() const = 0;
  virtual void SetEnableDiscardButton(bool enable) = 0;
  virtual void HighLightStandButton() = 0;
  virtual void ResetHighLightStandButton() = 0;
  virtual platform::Vector3 GetStandButtonPos() const = 0;
  virtual void SetEnableStandButton(bool enable) = 0;
  virtual void ShowTooltip() = 0;
  virtual void HideToolTip() = 0;
};

}  // namespace kavrik::tutorial::views
