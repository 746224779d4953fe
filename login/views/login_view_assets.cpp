#include "login/views/login_view_assets.h"

#include <functional>
#include <string>
#include <utility>

#include "app/views/mono_ui_view.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/animators.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "login/views/login_ui_views.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace kavrik::login {

namespace {

using app::views::UiViewName;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kBackground{0.08f, 0.10f, 0.16f, 1.0f};
constexpr Color kPopupBackground{0.10f, 0.12f, 0.18f, 0.97f};
constexpr Color kGreen{0.20f, 0.75f, 0.30f, 1.0f};
constexpr Color kGrey{0.45f, 0.45f, 0.50f, 1.0f};

std::shared_ptr<const platform::Sprite> Solid(std::string name, Vector2 size, Color tint) {
  platform::Sprite::Settings settings;
  settings.name = std::move(name);
  settings.size = size;
  settings.tint = tint;
  return platform::Sprite::Create(std::move(settings));
}

SceneObject& Part(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  SceneObject& object = platform::CreateChild(parent, name);
  platform::RectTransform& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return Part(parent, name, position, size).AddComponent<platform::TextLabel>();
}

// The caption the login screens' buttons carry, by the button's name.
std::string CaptionOf(const std::string& button) {
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"EmailButton", "E-mail"},
      {"FacebookButton", "Facebook"},
      {"SignInWithAppleButton", "Apple"},
      {"GuestLoginButton", "Play as guest"},
      {"FeedbackButton", "Feedback"},
      {"LoginWithSsoButton", "Log in"},
      {"CloseButton", "Close"},
      {"VerifyToPlayButton", "Verify"},
      {"PlayAsGuestButton", "Play as guest"},
  };
  for (const auto& [name, caption] : kCaptions) {
    if (button == name) return caption;
  }
  return {};
}

// A button whose press reaches `view` while it lives, with its caption.
template <typename View>
SceneObject& Button(SceneObject& parent, View* view, const std::string& name, Vector2 position, Color color,
                    void (View::*press)()) {
  const Vector2 size{220.0f, 56.0f};
  SceneObject& object = Part(parent, name, position, size);
  object.AddComponent<platform::Image>()->SetSprite(Solid(name, size, color));
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent([self = platform::ObjectRef<View>(view), press] {
    if (View* target = self.Get()) (target->*press)();
  });
  platform::TextLabel* caption = Label(object, name + "Text", {0.0f, 0.0f}, size);
  caption->SetText(CaptionOf(name));
  caption->SetFontSize(22.0f);
  caption->SetAlignment(platform::TextAnchor::MiddleCenter);
  return object;
}

void Backdrop(SceneObject& root, Vector2 size, Color color) {
  platform::RectTransform& rect = platform::RectTransform::Of(root);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  root.AddComponent<platform::Image>()->SetSprite(Solid(root.Name() + "Background", size, color));
}

void BuildLoginView(SceneObject& root) {
  Backdrop(root, {1280.0f, 720.0f}, kBackground);
  auto* view = root.AddComponent<LoginUiView>();
  SceneObject& buttons = Part(root, "ButtonHolder", {0.0f, -120.0f}, {720.0f, 80.0f});
  Button(buttons, view, "EmailButton", {-240.0f, 0.0f}, kGreen, &LoginUiView::OnSignWithEmailPressed);
  Button(buttons, view, "FacebookButton", {0.0f, 0.0f}, {0.23f, 0.35f, 0.60f, 1.0f},
         &LoginUiView::OnFacebookLoginPressed);
  view->signInWithAppleButton = &Button(buttons, view, "SignInWithAppleButton", {240.0f, 0.0f},
                                        {0.1f, 0.1f, 0.1f, 1.0f}, &LoginUiView::OnSiwaPressed);
  buttons.SetActive(false);
  view->buttonHolder = &buttons;
  SceneObject& guest =
      Button(root, view, "GuestLoginButton", {0.0f, -210.0f}, kGrey, &LoginUiView::OnGuestLoginPressed);
  guest.SetActive(false);
  view->guestLoginButton = &guest;
  Button(root, view, "FeedbackButton", {560.0f, 320.0f}, kGrey, &LoginUiView::OnFeedbackPressed);

  SceneObject& barHolder = Part(root, "BarHolder", {0.0f, -260.0f}, {640.0f, 48.0f});
  SceneObject& barObject = Part(barHolder, "Bar", {0.0f, 0.0f}, {600.0f, 24.0f});
  view->bar = barObject.AddComponent<platform::Slider>();
  view->bar->SetMinValue(0.0f);
  view->bar->SetMaxValue(100.0f);
  view->halfImage = Solid("BarHalfFill", {600.0f, 24.0f}, {0.95f, 0.75f, 0.20f, 1.0f});
  view->fullImage = Solid("BarFullFill", {600.0f, 24.0f}, kGreen);
  view->sliderImage = Part(barObject, "Fill", {0.0f, 0.0f}, {600.0f, 24.0f}).AddComponent<platform::Image>();
  view->sliderImage->SetSprite(view->halfImage);
  view->barText = Label(barHolder, "BarText", {0.0f, 30.0f}, {120.0f, 28.0f});
  barHolder.SetActive(false);
  view->barHolder = &barHolder;

  SceneObject& toggle = Part(root, "ToggleServerContainer", {-520.0f, 320.0f}, {220.0f, 60.0f});
  view->currentServerText = Label(toggle, "CurrentServerText", {0.0f, 12.0f}, {220.0f, 24.0f});
  view->appVersionText = Label(toggle, "AppVersionText", {0.0f, -12.0f}, {220.0f, 24.0f});
  view->toggleServerContainer = &toggle;
}

void BuildSsoPrePromptPopup(SceneObject& root) {
  Backdrop(root, {560.0f, 320.0f}, kPopupBackground);
  auto* view = root.AddComponent<SsoPrePromptPopupView>();
  view->identifierText = Label(root, "IdentifierText", {0.0f, 60.0f}, {500.0f, 80.0f});
  Button(root, view, "LoginWithSsoButton", {0.0f, -90.0f}, kGreen,
         &SsoPrePromptPopupView::OnLoginWithSsoPressed);
  Button(root, view, "CloseButton", {240.0f, 130.0f}, kGrey, &SsoPrePromptPopupView::OnClosePressed);
}

void BuildVerifyAccountPopup(SceneObject& root) {
  Backdrop(root, {560.0f, 320.0f}, kPopupBackground);
  auto* view = root.AddComponent<VerifyAccountPopupUiView>();
  view->emailText = Label(root, "EmailText", {0.0f, 60.0f}, {500.0f, 40.0f});
  Button(root, view, "VerifyToPlayButton", {-120.0f, -90.0f}, kGreen,
         &VerifyAccountPopupUiView::OnVerifyToPlayPressed);
  Button(root, view, "PlayAsGuestButton", {120.0f, -90.0f}, kGrey,
         &VerifyAccountPopupUiView::OnPlayAsGuestPressed);
}

void BuildLoading(SceneObject& root) {
  Backdrop(root, {1280.0f, 720.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
  root.AddComponent<app::views::LoadingView>();
}

void BuildInLineLoading(SceneObject& root) {
  Backdrop(root, {120.0f, 120.0f}, {0.0f, 0.0f, 0.0f, 0.35f});
  auto* view = root.AddComponent<app::views::InLineLoadingView>();
  SceneObject& spinner = Part(root, "Spinner", {0.0f, 0.0f}, {64.0f, 64.0f});
  spinner.AddComponent<platform::Image>()->SetSprite(
      Solid("Spinner", {64.0f, 64.0f}, {1.0f, 1.0f, 1.0f, 0.9f}));
  auto* animator = spinner.AddComponent<app::ImageRotationSequenceAnimator>();
  animator->SetImageTransform(&spinner.GetTransform());
  view->SetImageRotationSequenceAnimator(animator);
}

void BuildBlocker(SceneObject& root) {
  Backdrop(root, {1280.0f, 720.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
  root.AddComponent<app::views::GameBlockerView>();
}

}  // namespace

void RegisterLoginViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const app::views::PanelPrefab views[] = {
      {"Login", UiViewName::Login, BuildLoginView},
      {"SsoPrePromptPopup", UiViewName::SsoPrePromptPopup, BuildSsoPrePromptPopup},
      {"VerifyAccountPopup", UiViewName::VerifyAccountPopup, BuildVerifyAccountPopup},
      {"Loading", UiViewName::Loading, BuildLoading},
      {"Blocker", UiViewName::Blocker, BuildBlocker},
      {"InLineLoading", UiViewName::InLineLoading, BuildInLineLoading},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, views);
}

}  // namespace kavrik::login
