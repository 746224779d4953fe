// CanvasGroup: settings shared by a UI element and everything below it.
// - Alpha (0..1) multiplies the drawn alpha of every element below.
// - Interactable: whether controls below take input (read through GroupsAllowInteraction; the
//   controls themselves decide what a non-interactable state means).
// - BlocksRaycasts: false makes every element below transparent to pointer rays: they are not
//   hit, and rays go on to what lies beneath.
// - IgnoreParentGroups: the groups above this one no longer apply below it.
// Only groups that are enabled on active objects count. A group makes its object a UI element: it
// adds a RectTransform when there is none. A clone copies the four settings.
//
// Owned by its scene object; main thread only.
#pragma once

#include "platform/assets/cloneable.h"

namespace kavrik::platform {

class SceneObject;

class CanvasGroup final : public Cloneable<CanvasGroup> {
 public:
  // The combined effect of the groups on an object and its ancestors.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  float Alpha() const { return alpha_; }
  // Clamped to 0..1 (a value that is not a number gives 0).
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // Folds this group into the state inherited from above.
  State Apply(State inherited) const;

  static State StateAt(const SceneObject& object);
  static bool GroupsAllowInteraction(const SceneObject& object) { return StateAt(object).interactable; }

 protected:
  // Registers with the element's RectTransform (added when missing).
  void Awake() override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace kavrik::platform
