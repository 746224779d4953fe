/*
 * Shows and hides a hand object that can play an animation trigger and loop a drag between two
 * points. SetDragPosition prepares a paused sequence, Show activates the object and starts the
 * sequence, and Hide stops and discards it. A drag therefore has to be set before Show, and set
 * again after each Hide.
 */
#include "views/seats/hand_view.h"

#include "app/reporting/logger.h"
#include "platform/assets/asset_loader.h"
#include "platform/tween/tweens.h"

namespace kavrik::views {

using game::tables::HandAnimType;

void HandView::Initialize() {
  MonoView::Initialize();
  Hide();
}

void HandView::SetPosition(platform::Vector3 position) {
  MonoView::SetPosition(position);
  // Moving the hand also resets its angle, so a custom angle has to be set after the position.
  SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, DefaultAngle));
}

void HandView::SetRotation(float angle) { SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, angle)); }

void HandView::SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos) {
  SetDragPosition(basePos, targetPos, DefaultAngle, 1.0f, platform::LoopType::Restart);
}

void HandView::SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos, float angle,
                               float duration, platform::LoopType loopType) {
  // An earlier drag loops without end, so it is killed first; otherwise two sequences could move
  // the same transform.
  KillDrag();
  MonoView::SetPosition(basePos);
  SetRotation(angle);
  // Built paused: the motion belongs to the next Show.
  seqDrag_ = platform::Sequence::Create();
  seqDrag_->Append(platform::Tweens::Move(GetSceneObject().GetTransform(), targetPos, duration));
  seqDrag_->SetLoops(platform::Tween::kInfiniteLoops, loopType);
  seqDrag_->Pause();
}

void HandView::SetDragPositionWithBtnMargin(platform::Vector3 basePos, platform::Vector3 targetPos,
                                            float angle, float duration, platform::LoopType loopType) {
  SetDragPosition(basePos + basePosMargin_, targetPos + targetPosMargin_, angle, duration, loopType);
}

void HandView::SetScale(float scale) { SetLocalScale({scale, scale, scale}); }

void HandView::Show(HandAnimType type) {
  GetSceneObject().SetActive(true);
  const char* trigger = nullptr;
  switch (type) {
    case HandAnimType::Pressed: trigger = TriggerHandPressed; break;
    case HandAnimType::Release: trigger = TriggerHandRelease; break;
    case HandAnimType::Click: trigger = TriggerHandClick; break;
    // None sets no trigger, but a prepared drag still plays.
    case HandAnimType::None: break;
    default:
      app::reporting::Logger::Error("[HandView]::Show: animType {0} is out of range", static_cast<int>(type));
      return;
  }
  if (trigger != nullptr && animator_) animator_->SetTrigger(trigger);
  if (seqDrag_ != nullptr) seqDrag_->Play();
}

void HandView::Hide() {
  GetSceneObject().SetActive(false);
  KillDrag();
}

void HandView::KillDrag() {
  if (seqDrag_ != nullptr) seqDrag_->Kill(false);
  // Dropping the pointer lets Show tell that no drag is prepared and makes a repeated kill do
  // nothing.
  seqDrag_ = nullptr;
}

void HandView::Clear() { platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject()); }

}  // namespace kavrik::views
