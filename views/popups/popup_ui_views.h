// The shell's modal popups: BasicPopupUiView (optional title, body, optional green button, close
// button), AdsPopupUiView (the same view in the ads asset) and DecisionPopupUiView (the same plus an
// optional red button); and WelcomePopUpUiView, the two-button prompt of the update prompts and the
// legal notice. They show what their popup controller set and open and close at once.
//
// - Basic family: a title that is absent hides the title line (an empty one shows it empty); a
//   button text that is absent hides its button. The buttons reach IBasicPopupController (close,
//   green) and IDecisionPopupController (red) on the controller the framework gave the view.
// - WelcomePopUpUiView: SetMessage writes the body and the first caption and hides the second
//   button when its caption is absent. AddFirstButtonClick adds the action to the first button and,
//   when the second is enabled, makes the second button hide the view; AddSecondButtonClick adds its
//   action to the second button, after that hiding. An absent action adds nothing.
//
// RegisterPopupViews registers every popup prefab ("BasicPopup", "AdsPopup", "DecisionPopup",
// "TopPopup", "TipsTopPopup", "LevelTopPopUp", "WelcomePopUp", "InvitePopup") with the asset loader
// and lists it with the UI view loader, under the view name of the same spelling (none: only
// registered); the UI view factory places each on its layer. It also registers the sprite asset
// their titles and messages draw their icons from (app/views/parts/text_sprites.h). Scene parts are set by
// the prefab builders; a missing part is skipped. Components owned by their scene object; main thread only.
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

namespace kavrik::app {
class ScaleButton;
}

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

// The ads asset's view; it behaves as the basic popup.
class AdsPopupUiView : public BasicPopupUiView {};

class DecisionPopupUiView : public BasicPopupUiView, public app::controllers::IDecisionPopupUiView {
 public:
  platform::TextLabel* redButtonText = nullptr;
  platform::SceneObject* redButton = nullptr;

  void SetRedButtonText(const std::optional<std::string>& text) override;
  // Bound to the red button.
  void OnCallToActionRedButtonPressed();
};

class WelcomePopUpUiView : public app::views::MonoUiView, public app::controllers::IWelcomePopUpUiView {
 public:
  platform::TextLabel* bodyText = nullptr;
  platform::TextLabel* firstButtonText = nullptr;
  platform::TextLabel* secondButtonText = nullptr;
  app::ScaleButton* firstButton = nullptr;
  app::ScaleButton* secondButton = nullptr;

  void SetMessage(const std::optional<std::string>& message,
                  const std::optional<std::string>& firstButtonMessage,
                  const std::optional<std::string>& secondButtonMessage) override;
  void AddFirstButtonClick(app::controllers::Action action, bool secondEnabled) override;
  void AddSecondButtonClick(app::controllers::Action action) override;
};

void RegisterPopupViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::views
