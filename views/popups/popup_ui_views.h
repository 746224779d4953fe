// The shell's message popups: BasicPopupUiView (optional title, body, optional green button, close
// button; the ads popup is the same view in its own asset) and DecisionPopupUiView (the same plus an
// optional red button). They show what their popup controller set and report the presses: close
// and green to BasicPopupController, red to DecisionPopupController. They open and close at once.
//
// RegisterPopupViews registers their prefabs "BasicPopup", "AdsPopup" and "DecisionPopup" with the
// asset loader and lists them with the UI view loader (none: only registered). Scene parts are set
// by the prefab builder; a missing part is skipped. Components owned by their scene object; main
// thread only.
#pragma once

#include <optional>
#include <string>

#include "app/controllers/popups/popup_views.h"
#include "app/views/mono_ui_view.h"
#include "platform/engine/math.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::views {

class BasicPopupUiView : public app::views::MonoUiView, public virtual app::controllers::IBasicPopupUiView {
 public:
  // Scene parts.
  platform::TextLabel* titleText = nullptr;
  platform::TextLabel* bodyText = nullptr;
  platform::TextLabel* buttonText = nullptr;
  platform::SceneObject* greenButton = nullptr;
  platform::SceneObject* closeButton = nullptr;
  platform::Color warningColor{0.95f, 0.35f, 0.25f, 1.0f};

  void SetMessage(const std::string& message, const std::optional<std::string>& title) override;
  void SetButtonText(const std::optional<std::string>& text) override;
  void SetCloseDisabled() override;
  void SetWarningColor() override;

  // Bound to the buttons.
  void OnCloseButtonPressed();
  void OnCallToActionButtonPressed();
};

class DecisionPopupUiView : public BasicPopupUiView, public app::controllers::IDecisionPopupUiView {
 public:
  platform::TextLabel* redButtonText = nullptr;
  platform::SceneObject* redButton = nullptr;

  void SetRedButtonText(const std::optional<std::string>& text) override;
  // Bound to the red button.
  void OnCallToActionRedButtonPressed();
};

void RegisterPopupViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::views
