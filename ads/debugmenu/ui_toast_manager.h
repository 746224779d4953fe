// UIToastManager: the debug menu's queue of short messages. Each toast shows for its own seconds,
// one after the other, in the order queued; the panel shows while any runs. Waits are engine
// routines on this component, so they follow the engine's clock.
//
// When the object is deactivated the panel hides and the display stops; queued messages stay and
// are shown by the next Toast made while the object is active. Main thread only.
#pragma once

#include <deque>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class UIToastManager final : public platform::Component {
 public:
  struct ToastMessage {
    std::string message;
    float duration = 0.0f;
  };

  // The recorded manager, else the first one in the scene (recorded), else nullptr.
  static UIToastManager* Instance();

  // True when this call started the display.
  bool Toast(const std::string& message, double seconds);
  // Nothing outside the editor: this build is never the editor.
  bool ShowToastIfEditor(const std::string& message, double seconds);

  bool IsToasting() const { return isToasting_; }
  const std::deque<ToastMessage>& Messages() const { return messages_; }

  platform::ObjectRef<platform::SceneObject> panel;
  platform::ObjectRef<platform::TextLabel> messageLabel;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  platform::Enumerator Display();

  static platform::ObjectRef<UIToastManager> instance_;
  bool isToasting_ = false;
  std::deque<ToastMessage> messages_;
};

}  // namespace kavrik::ads::debugmenu
