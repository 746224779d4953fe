// UIDialogManager: the debug menu's queue of messages that wait for OK. One shows at a time; each
// OK press shows the next, and the panel closes when none is left. When the object is deactivated
// the panel hides; queued messages stay for the next ShowDialog made while it is active.
// Main thread only.
#pragma once

#include <deque>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class UIDialogManager final : public platform::Component {
 public:
  static UIDialogManager* Instance();

  // Queues the message and shows it when no dialog is open; always false.
  bool ShowDialog(const std::string& message);
  // Nothing outside the editor: this build is never the editor.
  bool ShowDialogIfEditor(const std::string& message, double seconds);
  void OkButtonClicked() { ShowNextMessage(); }

  bool IsShowing() const { return isShowing_; }
  const std::deque<std::string>& Messages() const { return messages_; }

  platform::ObjectRef<platform::SceneObject> panel;
  platform::ObjectRef<platform::TextLabel> messageLabel;
  platform::ObjectRef<platform::Button> okButton;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void ShowNextMessage();

  static platform::ObjectRef<UIDialogManager> instance_;
  bool isShowing_ = false;
  std::deque<std::string> messages_;
};

}  // namespace kavrik::ads::debugmenu
