// SafeAreaPanel: keeps its object's layout area on the screen's safe area (anchors as fractions of
// the screen), checked when it wakes and every frame; it acts only when the safe area changed.
// On an object without a layout area it logs an error and destroys its object.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace kavrik::ads::debugmenu {

class SafeAreaPanel final : public platform::Component {
 public:
  void ApplySafeArea();
  platform::Rect LastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void Awake() override;
  void Update() override { ApplySafeArea(); }

 private:
  platform::ObjectRef<platform::RectTransform> panel_;
};

}  // namespace kavrik::ads::debugmenu
