// The local player's two decision panels as their controllers drive them: IDecisionUiView (the
// common two-button panel at the hand's info bar), ICheckOrFoldUiView and IStandOrDiscardUiView,
// and the variant table's IVariantStandOrDiscardUiView with its glowing buttons. The panel reports
// its presses back to the controller it was given through SetController. Main thread only.
#pragma once

#include <functional>

#include "app/views/i_ui_view.h"
#include "platform/engine/math.h"

namespace kavrik::game::tables {

class IDecisionUiView : public virtual app::views::IUiView {
 public:
  // The info bar's screen position; z is ignored.
  virtual void SetPosition(platform::Vector3 position) = 0;
};

class ICheckOrFoldUiView : public virtual IDecisionUiView {
 public:
  // Locks both buttons; the chosen one (check when `check`) shows its decision sprite.
  virtual void SetLockAndDecisionStateOnButtons(bool check) = 0;
  virtual void HideButtons() = 0;
  // Where the hand's pointing hint aims at the check button, in world space.
  virtual platform::Vector3 GetCheckPosition() const = 0;
};

class IStandOrDiscardUiView : public virtual IDecisionUiView {
 public:
  // `pass`: nothing is selected; discard is off and stand on, and the other way round.
  virtual void UpdateDiscardButton(bool pass) = 0;
  virtual void UpdateStandButton(bool pass) = 0;
  virtual void SetLockAndDecisionStateOnButtons(bool discard) = 0;
};

class IVariantStandOrDiscardUiView : public virtual IStandOrDiscardUiView {
 public:
  virtual void PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted) = 0;
  virtual void StopGlowEffects() = 0;
  virtual platform::Vector3 GetRightButtonPos() const = 0;
  virtual platform::Vector3 GetLeftButtonPos() const = 0;
};

}  // namespace kavrik::game::tables
