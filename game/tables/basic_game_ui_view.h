// IBasicGameUiView: the game screen's panel as the table views reach it; BasicGameUiView in
// views/ implements it. Declared is what the table views use: the jackpot information panel's
// toggle, the rectangle the five-trick flight aims at (owned by the panel's scene) and the
// welcome-event win presentation at a seat.
// Main thread only.
#pragma once

#include <functional>

#include "app/views/i_ui_view.h"

namespace kavrik::platform {
class RectTransform;
}

namespace kavrik::game::tables {

class IPlayerUiView;

class IBasicGameUiView : public virtual app::views::IUiView {
 public:
  // Opens (true) or closes (false) the jackpot information panel through the controller.
  virtual void OnJackpotInfoPressed(bool open) = 0;
  virtual platform::RectTransform* GetJackpotRectTransform() const = 0;
  // Plays the welcome challenge's win at the seat's HUD: onStepCompleted when the reward is shown
  // (the chips then fly), onCompleted at the end.
  virtual void PlayWelcomeEventWinAnimation(IPlayerUiView* playerUiView, std::function<void()> onCompleted,
                                            std::function<void()> onStepCompleted) = 0;
};

}  // namespace kavrik::game::tables
