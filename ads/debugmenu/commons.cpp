/*
 * Sends debug messages to a toast or a dialog, and gives the screens helpers that tolerate absent
 * objects. GetAutomationUIType turns the static dialog switch into a display kind, which a caller
 * can hand to ShowDebugUI. The managers are looked up anew for each message, so one sent while no
 * manager is found is dropped silently.
 */
#include "ads/debugmenu/commons.h"

#include "ads/debugmenu/ui_dialog_manager.h"
#include "ads/debugmenu/ui_toast_manager.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

// With ',' the text "a,,b" gives "a", "" and "b", and "a," gives "a" and "". An empty text gives
// one empty part, so the result has at least one element.
std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

void Log(const std::string& line) { platform::Console::Instance().Log(line); }

std::string Or(const std::optional<std::string>& text) { return text.value_or(""); }

void SetShown(const platform::ObjectRef<platform::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void SetCaption(const platform::ObjectRef<platform::Button>& button, const std::string& text) {
  if (auto* b = button.Get()) {
    if (auto* caption = b->Caption()) caption->SetText(text);
  }
}

bool Commons::ShowAutomationDialog = true;
bool Commons::UseSafeAreaForBanners = true;

DebugUIType Commons::GetAutomationUIType() {
  platform::Console::Instance().Log(std::string("In ShowAutomationDialog Value: ") +
                                    (ShowAutomationDialog ? " true " : " false "));
  return ShowAutomationDialog ? DebugUIType::Dialog : DebugUIType::Toast;
}

// A value other than Toast takes the dialog path.
void Commons::ShowDebugUI(DebugUIType type, const std::string& message) {
  if (type == DebugUIType::Toast) return Toast(message);
  if (auto* dialogs = UIDialogManager::Instance()) dialogs->ShowDialog(message);
}

void Commons::Toast(const std::string& message) {
  if (auto* toasts = UIToastManager::Instance()) toasts->Toast(message, kToastSeconds);
}

void Commons::ResetForTests() {
  ShowAutomationDialog = true;
  UseSafeAreaForBanners = true;
}

}  // namespace kavrik::ads::debugmenu
