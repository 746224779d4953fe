// HandView: the pointing hand over the table ("Hand"), which shows the player what to press. It
// starts hidden; Show activates it and fires its animator's trigger for the animation type
// (None fires none); Hide deactivates it; SetPosition places it turned to its fixed angle about
// the axis facing the viewer; Clear gives the instance back to the asset loader (nothing may be
// called after it). The online table's hand view keeps one for its check reminder.
// Owned by its scene object; main thread only.
#pragma once

#include "app/views/mono_view.h"
#include "game/tables/hand_view.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"

namespace kavrik::views {

class HandView final : public app::views::MonoView, public game::tables::IHandView {
 public:
  static constexpr float DefaultAngle = 21.47f;
  static constexpr const char* TriggerHandPressed = "TriggerHandPressed";
  static constexpr const char* TriggerHandRelease = "TriggerHandRelease";
  static constexpr const char* TriggerHandClick = "TriggerHandClick";

  // Scene set-up (the prefab's builder).
  void SetAnimator(platform::Animator* animator) { animator_ = animator; }

  void Initialize() override;
  void SetPosition(platform::Vector3 position) override;
  void SetScale(float scale) override;
  void Show(game::tables::HandAnimType type) override;
  void Hide() override;
  void Clear() override;

 private:
  platform::ObjectRef<platform::Animator> animator_;
};

}  // namespace kavrik::views
