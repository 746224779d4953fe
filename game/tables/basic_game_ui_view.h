// IBasicGameUiView: the game screen's panel as the table views reach it; BasicGameUiView in
// views/ implements it. Only what the jackpot view uses is declared: the jackpot information
// panel's toggle and the rectangle the five-trick flight aims at (owned by the panel's scene).
// Main thread only.
#pragma once

#include "app/views/i_ui_view.h"

namespace kavrik::platform {
class RectTransform;
}

namespace kavrik::game::tables {

class IBasicGameUiView : public virtual app::views::IUiView {
 public:
  // Opens (true) or closes (false) the jackpot information panel through the controller.
  virtual void OnJackpotInfoPressed(bool open) = 0;
  virtual platform::RectTransform* GetJackpotRectTransform() const = 0;
};

}  // namespace kavrik::game::tables
