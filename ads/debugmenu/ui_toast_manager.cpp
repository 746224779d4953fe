/*
 * Toast appends to a queue and starts a single Display routine, which drains it and then closes
 * the panel; isToasting_ keeps a second routine from starting meanwhile.
 */
#include "ads/debugmenu/ui_toast_manager.h"

#include "ads/debugmenu/scene_find.h"
#include "platform/engine/yield_instruction.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

platform::ObjectRef<UIToastManager> UIToastManager::instance_;

UIToastManager* UIToastManager::Instance() {
  if (!instance_) instance_ = FindInScene<UIToastManager>();
  return instance_.Get();
}

void UIToastManager::Awake() {
  if (auto* p = panel.Get()) p->SetActive(false);
}

void UIToastManager::OnDisable() {
  // A stopped Display never reaches its own last lines, so the panel and the flag are reset here.
  StopAllCoroutines();
  if (auto* p = panel.Get()) p->SetActive(false);
  isToasting_ = false;
}

bool UIToastManager::Toast(const std::string& message, double seconds) {
  messages_.push_back({message, static_cast<float>(seconds)});
  if (isToasting_ || !GetSceneObject().ActiveInHierarchy()) return false;
  isToasting_ = true;
  if (auto* p = panel.Get()) p->SetActive(true);
  StartCoroutine(Display());
  return true;
}

bool UIToastManager::ShowToastIfEditor(const std::string& /*message*/, double /*seconds*/) { return false; }

// The queue is tested again after each wait, so a toast added meanwhile joins the same run: 3
// seconds, then 2, close the panel after about 5.
platform::Enumerator UIToastManager::Display() {
  while (!messages_.empty()) {
    const ToastMessage next = messages_.front();
    messages_.pop_front();
    if (auto* label = messageLabel.Get()) label->SetText(next.message);
    co_yield platform::WaitForSeconds{next.duration};
  }
  if (auto* p = panel.Get()) p->SetActive(false);
  isToasting_ = false;
}

}  // namespace kavrik::ads::debugmenu
