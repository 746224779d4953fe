/*
 * Resizes the rectangle to its content's preferred size on the axes that ask for it, from
 * LateUpdate or a direct call to Fit.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

void ContentSizeFitter::Fit() {
  RectTransform& rect = RectTransform::Of(GetSceneObject());
  const Vector2 preferred = LayoutGroup::PreferredSizeOf(rect);
  const Vector2 current = rect.GetRect().Size();
  // An axis already at its preferred size is not set again.
  if (horizontal_ == FitMode::PreferredSize && current.x != preferred.x) {
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  }
  if (vertical_ == FitMode::PreferredSize && current.y != preferred.y) {
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
  }
}

void ContentSizeFitter::LateUpdate() {
  const auto* group = GetSceneObject().GetComponent<LayoutGroup>();
  // A disabled group does not count, so the fitter still fits here.
  if (group == nullptr || !group->IsActiveAndEnabled()) Fit();
}

}  // namespace kavrik::platform
