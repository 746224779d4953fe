// OutsideClickHandler and OutsideClickHelper: panels that close on a tap anywhere outside them.
//
// While the handler is enabled its panel is the event system's selected object; a tap elsewhere
// moves the selection, and the deselect event calls the stored callback. Each time it is enabled
// the panel moves to the first place among its siblings and a transparent "OutsideClickBlocker"
// image is put (once, then reused) at that place under the same parent, just behind the panel, so
// a tap next to the panel lands on the blocker and not on the controls beneath. Disabling hides the
// blocker without calling back; destroying the handler destroys the blocker.
//
// The callback stays stored after it is called. Scene component: main thread only.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::app {

class OutsideClickHandler : public platform::Component,
                            public platform::ISelectHandler,
                            public platform::IDeselectHandler {
 public:
  static constexpr const char* kBlockerName = "OutsideClickBlocker";

  void SetDeselectAction(std::function<void()> callback) { deselectCallBack_ = std::move(callback); }
  static platform::Color CreateBatchColor() { return platform::Color::Clear(); }
  // The blocker, or nullptr before the first enabling.
  platform::SceneObject* Blocker() const { return blocker_.Get(); }

  void OnSelect(platform::BaseEventData& eventData) override;
  void OnDeselect(platform::BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { SetActiveBlocker(false); }
  void OnDestroy() override;

 private:
  void CreateBlocker();
  void SetActiveBlocker(bool active);

  std::function<void()> deselectCallBack_;
  platform::ObjectRef<platform::SceneObject> blocker_;
};

class OutsideClickHelper {
 public:
  // Puts (or finds) the handler on `object` and stores the callback; a null object is a warning.
  static void Select(platform::SceneObject* object, std::function<void()> callback);
};

}  // namespace kavrik::app
