// HandView: the pointing hand over the table ("Hand"), which shows the player what to press or
// drag. It starts hidden; Show activates it, fires its animator's trigger for the animation type
// (None fires none) and plays the drag motion if one was set; Hide deactivates it and drops the
// drag motion for good (a later Show without a new drag shows a still hand); SetPosition places it
// turned to its fixed angle about the axis facing the viewer and leaves a drag motion running;
// Clear gives the instance back to the asset loader (nothing may be called after it). The online
// table's hand view keeps one for its check reminder; the tutorial's pages move it over buttons
// and cards.
// Owned by its scene object; main thread only.
#pragma once

#include "app/views/mono_view.h"
#include "game/tables/hand_view.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"
#include "platform/tween/sequence.h"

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
  using app::views::MonoView::SetRotation;
  void SetRotation(float angle) override;
  void SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos) override;
  void SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos, float angle, float duration,
                       platform::LoopType loopType) override;
  void SetDragPositionWithBtnMargin(platform::Vector3 basePos, platform::Vector3 targetPos, float angle,
                                    float duration, platform::LoopType loopType) override;
  void SetScale(float scale) override;
  void Show(game::tables::HandAnimType type) override;
  void Hide() override;
  void Clear() override;

  // The drag motion, while one is set.
  const std::shared_ptr<platform::Sequence>& DragSequence() const { return seqDrag_; }

 private:
  void KillDrag();

  platform::ObjectRef<platform::Animator> animator_;
  std::shared_ptr<platform::Sequence> seqDrag_;
  // Twice the up direction and a third of the left one; the up direction and a third of the left.
  const platform::Vector3 basePosMargin_{-1.0f / 3.0f, 2.0f, 0.0f};
  const platform::Vector3 targetPosMargin_{-1.0f / 3.0f, 1.0f, 0.0f};
};

}  // namespace kavrik::views
