/*
 * Folds the canvas groups on an object and its ancestors into one state of alpha, interactability
 * and raycast blocking, starting from the defaults at the root and passing each result down to the
 * next group.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

void CanvasGroup::Awake() {
  RectTransform& rect = RectTransform::Of(GetSceneObject());
  if (rect.group_ == nullptr) rect.group_ = this;
}

// NaN fails the comparison and so becomes 0; std::clamp would let it through.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f; }

CanvasGroup::State CanvasGroup::Apply(State inherited) const {
  if (!IsActiveAndEnabled()) return inherited;
  // Alpha 0.5 below a group of 0.5 gives 0.25, or 0.5 when this group ignores its parents.
  const State base = ignoreParentGroups_ ? State{} : inherited;
  return {base.alpha * alpha_, base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::StateAt(const SceneObject& object) {
  // Root first, so that a group ignoring its parents resets what was folded above it.
  std::vector<const CanvasGroup*> chain;
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (const auto* group = t->GetSceneObject().GetComponent<CanvasGroup>()) chain.push_back(group);
  }
  State state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = (*it)->Apply(state);
  return state;
}

}  // namespace kavrik::platform
