/*
 * Implements the plain view's life from Initialize, which caches the scene object and rectangle,
 * to Release, which drops both. Showing and hiding switch the object's active state and then
 * notify the controller if it still exists. The inline spinner builds on this, adding its
 * placement and rotation.
 */
#include "app/views/mono_ui_view.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "app/controllers/i_controller.h"
#include "app/views/widgets/animators.h"
#include "core/logging/log.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app::views {

void MonoUiView::SetController(std::weak_ptr<controllers::IController> controller) {
  controller_ = std::move(controller);
}

void MonoUiView::Initialize() {
  sceneObject_ = &GetSceneObject();
  rectTm_ = &platform::RectTransform::Of(*sceneObject_);
}

void MonoUiView::SetVisible(bool visible) {
  if (sceneObject_ != nullptr) sceneObject_->SetActive(visible);
}

void MonoUiView::Show() {
  SetVisible(true);
  // Locking keeps the controller alive for the length of the call; one that has already gone is
  // skipped.
  if (auto controller = controller_.lock()) controller->OnOpenAnimationEnded();
}

void MonoUiView::Hide() {
  SetVisible(false);
  if (auto controller = controller_.lock()) controller->OnCloseAnimationEnded();
}

void MonoUiView::Highlight() {
  if (rectTm_ == nullptr) return;
  // The largest index stands for "after every sibling", so no sibling count is needed.
  rectTm_->GetTransform().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
}

void MonoUiView::BringToBack() {
  if (rectTm_ != nullptr) rectTm_->GetTransform().SetSiblingIndex(0);
}

void MonoUiView::Release() {
  // A second Release, or one after the object was destroyed elsewhere, ends here.
  if (sceneObject_ == nullptr || sceneObject_->IsDestroyed()) return;
  platform::SceneObject* instance = sceneObject_;
  // Both pointers are cleared before the hand-over because it destroys the object that owns this
  // view; no member may be touched after it.
  sceneObject_ = nullptr;
  rectTm_ = nullptr;
  platform::AssetLoader::Instance().ReleaseInstance(*instance);
}

void InLineLoadingView::SetParent(platform::RectTransform& parent) {
  if (RectTm() == nullptr) return;  // not initialised: the loaders always initialise first
  // The parent comes first, since the position and offsets below are relative to it.
  RectTm()->SetParent(&parent.GetTransform());
  RectTm()->SetAnchoredPosition({0.0f, 0.0f});
  RectTm()->SetOffsetMin({0.0f, 0.0f});
  RectTm()->SetOffsetMax({0.0f, 0.0f});
}

void InLineLoadingView::Show() {
  MonoUiView::Show();
  if (imageRotationSequenceAnimator_ == nullptr) {
    core::Log<InLineLoadingView>::Error("[InLineLoadingView]::Show: the view has no spinner");
    return;
  }
  // The duration is read only here, so SetDuration must precede Show; without it the spin gets 0
  // seconds.
  imageRotationSequenceAnimator_->StartRotate(duration_, platform::Ease::InOutBounce);
}

}  // namespace kavrik::app::views
