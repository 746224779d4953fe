/*
 * Builds one line from the ads SDK version and the version reported by the application object,
 * then shows and logs it at start.
 */
#include "ads/debugmenu/vade_ui_version_label.h"

#include "ads/vade_manager.h"
#include "core/text/format.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

std::string VADEUIVersionLabel::VersionText() {
  return core::Format("VADE {0} Built with Mirel {1}", std::string(VADEManager::GetSDKVersion()),
                      std::string(platform::Application::Instance().Version()));
}

void VADEUIVersionLabel::Start() {
  const std::string text = VersionText();
  // The label must sit on the same scene object; without one, the text is still logged.
  if (auto* label = GetSceneObject().GetComponent<platform::TextLabel>()) label->SetText(text);
  platform::Console::Instance().Log(text);
}

}  // namespace kavrik::ads::debugmenu
