#include "views/popups/popup_ui_views.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/controllers/popups/basic_popup_controller.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using app::controllers::BasicPopupController;
using app::controllers::DecisionPopupController;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

void ShowPart(platform::SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

platform::TextLabel* Text(SceneObject& parent, const char* name, Vector2 position) {
  SceneObject& object = platform::CreateChild(parent, name);
  PlaceRect(object, {0.5f, 0.5f}, position, {440.0f, 40.0f});
  return object.AddComponent<platform::TextLabel>();
}

// A button whose press reaches the popup view while it lives; its caption label is returned.
template <typename View>
SceneObject& PopupButton(SceneObject& root, View* view, const char* name, Vector2 position, Color color,
                         void (View::*press)()) {
  SceneObject& object = platform::CreateChild(root, name);
  PlaceRect(object, {0.5f, 0.5f}, position, {160.0f, 50.0f});
  object.AddComponent<platform::Image>()->SetSprite(SolidSprite(name, {160.0f, 50.0f}, color));
  platform::ObjectRef<View> self(view);
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent([self, press] {
    if (View* popup = self.Get()) (popup->*press)();
  });
  return object;
}

template <typename View>
View* BuildBasicParts(SceneObject& root) {
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 300.0f});
  root.AddComponent<platform::Image>()->SetSprite(
      SolidSprite("PopupBackground", {520.0f, 300.0f}, {0.10f, 0.12f, 0.18f, 0.97f}));
  auto* view = root.AddComponent<View>();
  view->titleText = Text(root, "Title", {0.0f, 110.0f});
  view->bodyText = Text(root, "Body", {0.0f, 30.0f});
  SceneObject& green =
      PopupButton<BasicPopupUiView>(root, view, "GreenButton", {100.0f, -90.0f}, {0.20f, 0.75f, 0.30f, 1.0f},
                                    &BasicPopupUiView::OnCallToActionButtonPressed);
  view->greenButton = &green;
  view->buttonText = Text(green, "GreenButtonText", {0.0f, 0.0f});
  view->closeButton =
      &PopupButton<BasicPopupUiView>(root, view, "CloseButton", {230.0f, 120.0f}, {0.45f, 0.45f, 0.50f, 1.0f},
                                     &BasicPopupUiView::OnCloseButtonPressed);
  return view;
}

void BuildDecisionPopup(SceneObject& root) {
  auto* view = BuildBasicParts<DecisionPopupUiView>(root);
  SceneObject& red = PopupButton<DecisionPopupUiView>(root, view, "RedButton", {-100.0f, -90.0f},
                                                      {0.85f, 0.20f, 0.20f, 1.0f},
                                                      &DecisionPopupUiView::OnCallToActionRedButtonPressed);
  view->redButton = &red;
  view->redButtonText = Text(red, "RedButtonText", {0.0f, 0.0f});
}

}  // namespace

void BasicPopupUiView::SetMessage(const std::string& message, const std::optional<std::string>& title) {
  if (titleText != nullptr) {
    titleText->GetSceneObject().SetActive(title.has_value());
    if (title) titleText->SetText(*title);
  }
  if (bodyText != nullptr) bodyText->SetText(message);
}

void BasicPopupUiView::SetButtonText(const std::optional<std::string>& text) {
  if (buttonText != nullptr) buttonText->SetText(text.value_or(""));
  ShowPart(greenButton, text.has_value());
}

void BasicPopupUiView::SetCloseDisabled() { ShowPart(closeButton, false); }

void BasicPopupUiView::SetWarningColor() {
  if (bodyText != nullptr) bodyText->SetColor(warningColor);
}

void BasicPopupUiView::OnCloseButtonPressed() {
  if (auto controller = std::dynamic_pointer_cast<BasicPopupController>(ViewController()))
    controller->OnCloseRequested();
}

void BasicPopupUiView::OnCallToActionButtonPressed() {
  if (auto controller = std::dynamic_pointer_cast<BasicPopupController>(ViewController()))
    controller->OnCallToActionButtonPressed();
}

void DecisionPopupUiView::SetRedButtonText(const std::optional<std::string>& text) {
  if (redButtonText != nullptr) redButtonText->SetText(text.value_or(""));
  ShowPart(redButton, text.has_value());
}

void DecisionPopupUiView::OnCallToActionRedButtonPressed() {
  if (auto controller = std::dynamic_pointer_cast<DecisionPopupController>(ViewController()))
    controller->OnCallToActionRedButtonPressed();
}

void RegisterPopupViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const std::pair<const char*, app::views::UiViewName> basic[] = {
      {"BasicPopup", app::views::UiViewName::BasicPopup}, {"AdsPopup", app::views::UiViewName::AdsPopup}};
  for (const auto& [key, name] : basic) {
    assets.RegisterPrefab(key, [](SceneObject& root) { BuildBasicParts<BasicPopupUiView>(root); });
    if (uiViewLoader != nullptr)
      uiViewLoader->PanelRefPairs().push_back({name, platform::AssetReference(key)});
  }
  assets.RegisterPrefab("DecisionPopup", [](SceneObject& root) { BuildDecisionPopup(root); });
  if (uiViewLoader != nullptr)
    uiViewLoader->PanelRefPairs().push_back(
        {app::views::UiViewName::DecisionPopup, platform::AssetReference("DecisionPopup")});
}

}  // namespace kavrik::views
