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
  SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, DefaultAngle));
}

void HandView::SetRotation(float angle) { SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, angle)); }

void HandView::SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos) {
  SetDragPosition(basePos, targetPos, DefaultAngle, 1.0f, platform::LoopType::Restart);
}

void HandView::SetDragPosition(platform::Vector3 basePos, platform::Vector3 targetPos, float angle, float duration,
                               platform::LoopType loopType) {
  KillDrag();
  MonoView::SetPosition(basePos);
  SetRotation(angle);
  // Built paused: the motion belongs to the next Show.
  _seqDrag = platform::Sequence::Create();
  _seqDrag->Append(platform::Tweens::Move(GetSceneObject().GetTransform(), targetPos, duration));
  _seqDrag->SetLoops(platform::Tween::kInfiniteLoops, loopType);
  _seqDrag->Pause();
}

void HandView::SetDragPositionWithBtnMargin(platform::Vector3 basePos, platform::Vector3 targetPos, float angle,
                                            float duration, platform::LoopType loopType) {
  SetDragPosition(basePos + _basePosMargin, targetPos + _targetPosMargin, angle, duration, loopType);
}

void HandView::SetScale(float scale) { SetLocalScale({scale, scale, scale}); }

void HandView::Show(HandAnimType type) {
  GetSceneObject().SetActive(true);
  const char* trigger = nullptr;
  switch (type) {
    case HandAnimType::Pressed: trigger = TriggerHandPressed; break;
    case HandAnimType::Release: trigger = TriggerHandRelease; break;
    case HandAnimType::Click: trigger = TriggerHandClick; break;
    case HandAnimType::None: break;
    default:
      app::reporting::Logger::Error("[HandView]::Show: animType {0} is out of range", static_cast<int>(type));
      return;
  }
  if (trigger != nullptr && animator_) animator_->SetTrigger(trigger);
  if (_seqDrag != nullptr) _seqDrag->Play();
}

void HandView::Hide() {
  GetSceneObject().SetActive(false);
  KillDrag();
}

void HandView::KillDrag() {
  if (_seqDrag != nullptr) _seqDrag->Kill(false);
  _seqDrag = nullptr;
}

void HandView::Clear() { platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject()); }

}  // namespace kavrik::views
