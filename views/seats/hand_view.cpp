#include "views/seats/hand_view.h"

#include "app/reporting/logger.h"
#include "platform/assets/asset_loader.h"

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
}

void HandView::Hide() { GetSceneObject().SetActive(false); }

void HandView::Clear() { platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject()); }

}  // namespace kavrik::views
