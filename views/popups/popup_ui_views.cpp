/*
 * Builds the modal popup prefabs in code and carries out what their views are told. A builder lays
 * the scene parts on a panel, adds the view to the root and stores the parts in the view's public
 * pointers; the setters write through those pointers and pass over one that is null. Presses on
 * the basic and decision popups go through the view to the controller it has at that moment,
 * whereas the welcome prompt's buttons run clicks attached after the build. RegisterPopupViews
 * ties these builders, and those of the bars and the invite popup, to their asset and view names.
 */
#include "views/popups/popup_ui_views.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/views/parts/popup_parts.h"
#include "app/views/parts/text_sprites.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "views/popups/invite_popup_ui_view.h"
#include "views/popups/message_bar_ui_views.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using app::controllers::IBasicPopupController;
using app::controllers::IDecisionPopupController;
using platform::SceneObject;
using popup_parts::Button;
using popup_parts::Caption;
using popup_parts::CentredText;
using popup_parts::kGreen;
using popup_parts::kGrey;
using popup_parts::ShowPart;

constexpr platform::Color kRed{0.85f, 0.20f, 0.20f, 1.0f};
constexpr float kTitleSize = 24.0f;
constexpr float kBodySize = 18.0f;

SceneObject& BasicPanel(SceneObject& root) {
  return popup_parts::ModalPanel(root, "PopupBackground", {520.0f, 300.0f});
}

// The basic family's parts on its panel: the title above the body, the green button below them at
// `greenX` and the close button in the top right corner.
template <typename View>
View* BuildBasicParts(SceneObject& root, SceneObject& panel, float greenX) {
  // The view goes on the root while its parts hang under the panel. Offsets count from the panel's
  // centre: the title spans y 90 to 130 and the body -40 to 80, so 10 units separate them and the
  // body ends above the button row at -95.
  auto* view = root.AddComponent<View>();
  view->titleText = CentredText(panel, "Title", {0.0f, 110.0f}, {400.0f, 40.0f}, kTitleSize);
  view->bodyText = CentredText(panel, "Body", {0.0f, 20.0f}, {460.0f, 120.0f}, kBodySize);
  // The base class is named explicitly because the handlers are its members while `view` may be a
  // derived type such as DecisionPopupUiView; deducing one type from both arguments would
  // conflict.
  SceneObject& green = Button<BasicPopupUiView>(panel, view, "GreenButton", {greenX, -95.0f}, kGreen,
                                                &BasicPopupUiView::OnCallToActionButtonPressed);
  view->greenButton = &green;
  view->buttonText = Caption(green, "GreenButtonText");
  // BasicPanel is 520 by 300, which puts its corner at (260, 150); a centre at (232, 122) is
  // therefore 28 units in from both edges. A panel of another size needs another offset.
  view->closeButton = &popup_parts::CloseButton<BasicPopupUiView>(panel, view, {232.0f, 122.0f},
                                                                  &BasicPopupUiView::OnCloseButtonPressed);
  return view;
}

// The single green button stands on the centre line; the decision popup passes 100 instead, to
// leave the left side to its red button at -100.
void BuildBasicPopup(SceneObject& root) { BuildBasicParts<BasicPopupUiView>(root, BasicPanel(root), 0.0f); }

// Same layout as the basic popup; what differs is the component type on the root.
void BuildAdsPopup(SceneObject& root) { BuildBasicParts<AdsPopupUiView>(root, BasicPanel(root), 0.0f); }

// The red button on the left, the green one on the right.
void BuildDecisionPopup(SceneObject& root) {
  // The panel is made here and handed to BuildBasicParts, so that the red button can be laid on
  // the same panel afterwards.
  SceneObject& panel = BasicPanel(root);
  auto* view = BuildBasicParts<DecisionPopupUiView>(root, panel, 100.0f);
  SceneObject& red = Button<DecisionPopupUiView>(panel, view, "RedButton", {-100.0f, -95.0f}, kRed,
                                                 &DecisionPopupUiView::OnCallToActionRedButtonPressed);
  view->redButton = &red;
  view->redButtonText = Caption(red, "RedButtonText");
}

void BuildWelcomePopUp(SceneObject& root) {
  // The first button stands on the right (x 110) and the second on the left (x -110), the reverse
  // of reading order.
  SceneObject& panel = popup_parts::ModalPanel(root, "WelcomePopUpBackground", {560.0f, 320.0f});
  auto* view = root.AddComponent<WelcomePopUpUiView>();
  view->bodyText = CentredText(panel, "Body", {0.0f, 50.0f}, {500.0f, 140.0f}, kBodySize);
  // Their clicks are what the controller adds.
  SceneObject& first =
      Button<WelcomePopUpUiView>(panel, view, "FirstButton", {110.0f, -100.0f}, kGreen, nullptr);
  // The view keeps the button component, not just its scene object as the basic family does,
  // because the click is attached later through AddFirstButtonClick and AddSecondButtonClick.
  view->firstButton = first.GetComponent<app::ScaleButton>();
  view->firstButtonText = Caption(first, "FirstButtonText");
  SceneObject& second =
      Button<WelcomePopUpUiView>(panel, view, "SecondButton", {-110.0f, -100.0f}, kGrey, nullptr);
  view->secondButton = second.GetComponent<app::ScaleButton>();
  view->secondButtonText = Caption(second, "SecondButtonText");
}

void ShowButton(app::ScaleButton* button, bool shown) {
  // The component is tested before its scene object is taken; ShowPart's own null check would come
  // too late for a null button.
  if (button != nullptr) ShowPart(&button->GetSceneObject(), shown);
}

}  // namespace

void BasicPopupUiView::SetMessage(const std::string& message, const std::optional<std::string>& title) {
  if (titleText != nullptr) {
    // The active state is set on each call, so a title line hidden by one message comes back with
    // the next message that has a title. While hidden, the label keeps its old text.
    titleText->GetSceneObject().SetActive(title.has_value());
    if (title) titleText->SetText(*title);
  }
  if (bodyText != nullptr) bodyText->SetText(message);
}

void BasicPopupUiView::SetButtonText(const std::optional<std::string>& text) {
  // An absent text also clears the caption, so no earlier wording is left on the hidden button. An
  // empty string counts as present: the button shows, without a caption.
  if (buttonText != nullptr) buttonText->SetText(text.value_or(""));
  ShowPart(greenButton, text.has_value());
}

// Only hides: no method of this class shows the button again.
void BasicPopupUiView::SetCloseDisabled() { ShowPart(closeButton, false); }

void BasicPopupUiView::SetWarningColor() {
  // The colour belongs to the label, and SetMessage writes only the text, so a message set
  // afterwards keeps the warning colour.
  if (bodyText != nullptr) bodyText->SetColor(warningColor);
}

void BasicPopupUiView::OnCloseButtonPressed() {
  // A missing controller, or one without this interface, makes the press do nothing. The shared
  // pointer is held through the call, so the controller outlives it even if closing drops its
  // other owners.
  if (auto controller = std::dynamic_pointer_cast<IBasicPopupController>(ViewController()))
    controller->OnCloseRequested();
}

void BasicPopupUiView::OnCallToActionButtonPressed() {
  // The press changes nothing on the popup itself; whether it closes is up to the controller.
  if (auto controller = std::dynamic_pointer_cast<IBasicPopupController>(ViewController()))
    controller->OnCallToActionButtonPressed();
}

void DecisionPopupUiView::SetRedButtonText(const std::optional<std::string>& text) {
  if (redButtonText != nullptr) redButtonText->SetText(text.value_or(""));
  ShowPart(redButton, text.has_value());
}

void DecisionPopupUiView::OnCallToActionRedButtonPressed() {
  // This asks for the decision interface, so a controller that has only the basic one still
  // receives the close and green presses but not the red.
  if (auto controller = std::dynamic_pointer_cast<IDecisionPopupController>(ViewController()))
    controller->OnCallToActionRedButtonPressed();
}

void WelcomePopUpUiView::SetMessage(const std::optional<std::string>& message,
                                    const std::optional<std::string>& firstButtonMessage,
                                    const std::optional<std::string>& secondButtonMessage) {
  // An absent body or first caption is written as empty text and the first button is left visible;
  // the second button is the one part that an absent value hides.
  if (bodyText != nullptr) bodyText->SetText(message.value_or(""));
  if (firstButtonText != nullptr) firstButtonText->SetText(firstButtonMessage.value_or(""));
  ShowButton(secondButton, secondButtonMessage.has_value());
  if (secondButtonMessage && secondButtonText != nullptr) secondButtonText->SetText(*secondButtonMessage);
}

void WelcomePopUpUiView::AddFirstButtonClick(app::controllers::Action action, bool secondEnabled) {
  if (firstButton != nullptr && action) firstButton->SetOnClickEvent(std::move(action));
  // This part does not depend on `action`: with an empty action and the second button enabled, the
  // first button gets no click here but the second still hides the view.
  if (!secondEnabled || secondButton == nullptr) return;
  // The click keeps an object reference instead of `this`, because it is stored in the button and
  // may run after the view is gone; Get() then gives null and the press is dropped.
  const platform::ObjectRef<WelcomePopUpUiView> self(this);
  secondButton->SetOnClickEvent([self] {
    if (WelcomePopUpUiView* view = self.Get()) view->Hide();
  });
}

void WelcomePopUpUiView::AddSecondButtonClick(app::controllers::Action action) {
  if (secondButton != nullptr && action) secondButton->SetOnClickEvent(std::move(action));
}

void RegisterPopupViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  using app::views::UiViewName;
  // Each row joins the asset name, the view name and the builder run on the prefab's root. A new
  // popup needs its row here to be registered by this function.
  const app::views::PanelPrefab prefabs[] = {
      {"BasicPopup", UiViewName::BasicPopup, BuildBasicPopup},
      {"AdsPopup", UiViewName::AdsPopup, BuildAdsPopup},
      {"DecisionPopup", UiViewName::DecisionPopup, BuildDecisionPopup},
      {"TopPopup", UiViewName::TopPopup, BuildTopPopup},
      {"TipsTopPopup", UiViewName::TipsTopPopup, BuildTipsTopPopup},
      {"LevelTopPopUp", UiViewName::LevelTopPopUp, BuildLevelTopPopUp},
      {"WelcomePopUp", UiViewName::WelcomePopUp, BuildWelcomePopUp},
      {"InvitePopup", UiViewName::InvitePopup, BuildInvitePopup},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, prefabs);
  // The icons their titles and messages carry.
  app::views::parts::RegisterTextSprites();
}

}  // namespace kavrik::views
