/*
 * Messages pass through one deque: ShowDialog appends and opens the panel if it is idle, and each
 * OK press returns to ShowNextMessage, which takes the front message or closes the panel.
 */
#include "ads/debugmenu/ui_dialog_manager.h"

#include "ads/debugmenu/scene_find.h"
#include "platform/engine/console.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

platform::ObjectRef<UIDialogManager> UIDialogManager::instance_;

UIDialogManager* UIDialogManager::Instance() {
  if (!instance_) instance_ = FindInScene<UIDialogManager>();
  return instance_.Get();
}

void UIDialogManager::Awake() {
  if (auto* p = panel.Get()) p->SetActive(false);
  if (auto* ok = okButton.Get()) ok->OnClick().Subscribe([this] { OkButtonClicked(); });
}

// Clearing isShowing_ lets the next ShowDialog open the panel again; left set, new messages would
// only pile up behind a hidden panel.
void UIDialogManager::OnDisable() {
  if (auto* p = panel.Get()) p->SetActive(false);
  isShowing_ = false;
}

// A message that arrives while a dialog is open or the object is inactive only waits in messages_.
// The result does not tell these cases apart.
bool UIDialogManager::ShowDialog(const std::string& message) {
  platform::Console::Instance().Log("Adding message");
  messages_.push_back(message);
  if (!isShowing_ && GetSceneObject().ActiveInHierarchy()) ShowNextMessage();
  return false;
}

bool UIDialogManager::ShowDialogIfEditor(const std::string& /*message*/, double /*seconds*/) { return false; }

void UIDialogManager::ShowNextMessage() {
  platform::Console::Instance().Log("ShowNextMessage");
  if (messages_.empty()) {
    if (auto* p = panel.Get()) p->SetActive(false);
    isShowing_ = false;
    return;
  }
  isShowing_ = true;
  if (auto* p = panel.Get()) p->SetActive(true);
  if (auto* label = messageLabel.Get()) label->SetText(messages_.front());
  messages_.pop_front();
  platform::Console::Instance().Log("ShowNextMessage setting message.");
}

}  // namespace kavrik::ads::debugmenu
