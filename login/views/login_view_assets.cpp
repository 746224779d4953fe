/*
 * Builds the sign-in's prefabs in code, one builder for each view, and registers them by name. A
 * builder receives the prefab's root, adds the view component to it, creates the child objects and
 * stores those the view works with in its public fields. The buttons are bound to the view's
 * handlers while they are built, so the view has to exist before them. The builders keep no state
 * between calls: what they make hangs on the root or is held by the view.
 */
#include "login/views/login_view_assets.h"

#include <string>

#include "app/views/mono_ui_view.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/animators.h"
#include "login/views/login_ui_views.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/slider.h"

namespace kavrik::login {

namespace {

using app::views::UiViewName;
using app::views::parts::Area;
using app::views::parts::Pin;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
namespace parts = app::views::parts;
namespace popup_parts = app::views::popup_parts;

constexpr Color kBackground{0.08f, 0.10f, 0.16f, 1.0f};
constexpr Color kFacebookBlue{0.23f, 0.35f, 0.60f, 1.0f};
constexpr Color kAppleBlack{0.1f, 0.1f, 0.1f, 1.0f};
// The layout numbers below depend on this size: the sign-in row's width and the distance between
// the popup buttons have to change with it.
constexpr Vector2 kButtonSize{220.0f, 56.0f};
constexpr Vector2 kPopupSize{640.0f, 320.0f};
constexpr float kCaptionSize = 22.0f;
constexpr float kPopupTextSize = 20.0f;
// How far the screen's corner parts keep from the safe area's edges.
constexpr float kMargin = 24.0f;

// A button of the sign-in's screens with its caption ("<name>Text"); its press reaches `view`.
template <typename View>
SceneObject& CaptionedButton(SceneObject& parent, View* view, const char* name, const char* caption,
                             Vector2 position, Color color, void (View::*press)()) {
  // View is deduced from both `view` and `press`, so the handler has to be a void method without
  // parameters, declared in the view's own class and not in a base.
  SceneObject& button = popup_parts::Button(parent, view, name, position, color, press, kButtonSize);
  popup_parts::Caption(button, (std::string(name) + "Text").c_str(), caption, kCaptionSize);
  return button;
}

// Creates the three sign-in methods in a common holder, and the guest and feedback buttons
// directly in the safe area. The view can therefore hide the row and the guest button while
// feedback stays on screen.
void BuildSignInButtons(SceneObject& safeArea, LoginUiView* view) {
  // Wide enough for the full row: three buttons of 220 and two gaps of 20 take 700 of the 720
  // units.
  SceneObject& buttons = Area(safeArea, "ButtonHolder", parts::kCentre, {0.0f, -120.0f}, {720.0f, 80.0f});
  // The shown sign-in methods stand in one row, centred, whichever of them the device offers.
  auto* row = buttons.AddComponent<platform::HorizontalLayoutGroup>();
  // Matches the positions given below: a width of 220 plus this gap is the step of 240 between
  // -240, 0 and 240. With the Apple button hidden, the other two take 460 units and centre at -120
  // and 120.
  row->SetSpacing(20.0f);
  row->SetChildAlignment(platform::TextAnchor::MiddleCenter);
  CaptionedButton(buttons, view, "EmailButton", "E-mail", {-240.0f, 0.0f}, popup_parts::kGreen,
                  &LoginUiView::OnSignWithEmailPressed);
  CaptionedButton(buttons, view, "FacebookButton", "Facebook", {0.0f, 0.0f}, kFacebookBlue,
                  &LoginUiView::OnFacebookLoginPressed);
  // Kept in the view, unlike the e-mail and Facebook buttons, because LoginUiView::Initialize
  // decides whether this one is shown.
  view->signInWithAppleButton = &CaptionedButton(buttons, view, "SignInWithAppleButton", "Apple",
                                                 {240.0f, 0.0f}, kAppleBlack, &LoginUiView::OnSiwaPressed);
  // Hidden as a whole; the buttons inside stay active themselves, so activating the holder is
  // enough to bring the row back.
  buttons.SetActive(false);
  view->buttonHolder = &buttons;
  SceneObject& guest = CaptionedButton(safeArea, view, "GuestLoginButton", "Play as guest", {0.0f, -210.0f},
                                       popup_parts::kGrey, &LoginUiView::OnGuestLoginPressed);
  guest.SetActive(false);
  view->guestLoginButton = &guest;
  SceneObject& feedback = CaptionedButton(safeArea, view, "FeedbackButton", "Feedback", {0.0f, 0.0f},
                                          popup_parts::kGrey, &LoginUiView::OnFeedbackPressed);
  // Replaces the centre position given above. Offsets from the top right corner run left and down
  // to stay on screen, hence both are negative; the server panel at the top left needs a positive
  // x.
  Pin(feedback, parts::kTopRight, {-kMargin, -kMargin}, kButtonSize);
}

// Nests the slider and its fill in a holder that also carries the percentage text, so ShowBar and
// HideBar switch them all through one object.
void BuildBar(SceneObject& safeArea, LoginUiView* view) {
  constexpr Vector2 kBarSize{600.0f, 24.0f};
  SceneObject& barHolder = Area(safeArea, "BarHolder", parts::kCentre, {0.0f, -300.0f}, {640.0f, 48.0f});
  SceneObject& barObject = Area(barHolder, "Bar", parts::kCentre, {0.0f, 0.0f}, kBarSize);
  view->bar = barObject.AddComponent<platform::Slider>();
  view->bar->SetMinValue(0.0f);
  // The slider counts in percent because StepBar hands it the same whole number that it writes in
  // the text.
  view->bar->SetMaxValue(100.0f);
  // Both fills are made once and held by the view, since StepBar sets one or the other on each
  // frame in which the bar moves.
  view->halfImage = parts::SolidSprite("BarHalfFill", kBarSize, {0.95f, 0.75f, 0.20f, 1.0f});
  view->fullImage = parts::SolidSprite("BarFullFill", kBarSize, popup_parts::kGreen);
  view->sliderImage =
      Area(barObject, "Fill", parts::kCentre, {0.0f, 0.0f}, kBarSize).AddComponent<platform::Image>();
  view->sliderImage->SetSprite(view->halfImage);
  view->barText = popup_parts::CentredText(barHolder, "BarText", {0.0f, 30.0f}, {120.0f, 28.0f}, 18.0f);
  barHolder.SetActive(false);
  view->barHolder = &barHolder;
}

void BuildLoginView(SceneObject& root) {
  popup_parts::Backdrop(root, "LoginBackground", kBackground);
  // Added before the parts: the two builders below bind the buttons to this view and fill in its
  // fields.
  auto* view = root.AddComponent<LoginUiView>();
  SceneObject& safeArea = parts::SafeArea(root);
  BuildSignInButtons(safeArea, view);
  BuildBar(safeArea, view);
  // Left active here, unlike the buttons and the bar; LoginUiView::Initialize hides it through
  // toggleServerContainer.
  SceneObject& toggle = platform::CreateChild(safeArea, "ToggleServerContainer");
  Pin(toggle, parts::kTopLeft, {kMargin, -kMargin}, {220.0f, 60.0f});
  // The two lines are 24 high and centred at 12 and -12, so they meet in the middle without
  // overlapping and fill 48 of the panel's 60 units.
  view->currentServerText = popup_parts::Text(toggle, "CurrentServerText", {0.0f, 12.0f}, {220.0f, 24.0f});
  view->appVersionText = popup_parts::Text(toggle, "AppVersionText", {0.0f, -12.0f}, {220.0f, 24.0f});
  view->toggleServerContainer = &toggle;
}

// The identifier line gets no text here; it is filled when SetIdentifier is called on the view.
void BuildSsoPrePromptPopup(SceneObject& root) {
  SceneObject& panel = popup_parts::ModalPanel(root, "SsoPrePromptPopupBackground", kPopupSize);
  auto* view = root.AddComponent<SsoPrePromptPopupView>();
  view->identifierText =
      popup_parts::CentredText(panel, "IdentifierText", {0.0f, 45.0f}, {580.0f, 120.0f}, kPopupTextSize);
  CaptionedButton(panel, view, "LoginWithSsoButton", "Log in", {0.0f, -95.0f}, popup_parts::kGreen,
                  &SsoPrePromptPopupView::OnLoginWithSsoPressed);
  // Measured from the panel's centre: 640 / 2 - 30 = 290 and 320 / 2 - 30 = 130, which is 30 units
  // inside the top right corner. Derived from kPopupSize, so the close button follows a change of
  // the panel's size.
  const Vector2 corner{kPopupSize.x / 2.0f - 30.0f, kPopupSize.y / 2.0f - 30.0f};
  popup_parts::CloseButton(panel, view, corner, &SsoPrePromptPopupView::OnClosePressed);
}

void BuildVerifyAccountPopup(SceneObject& root) {
  SceneObject& panel = popup_parts::ModalPanel(root, "VerifyAccountPopupBackground", kPopupSize);
  auto* view = root.AddComponent<VerifyAccountPopupUiView>();
  view->emailText =
      popup_parts::CentredText(panel, "EmailText", {0.0f, 60.0f}, {600.0f, 40.0f}, kPopupTextSize);
  // At 130 to either side of the centre, with a width of 220, the two buttons leave a gap of 40
  // between them and end 80 units before the panel's edges.
  CaptionedButton(panel, view, "VerifyToPlayButton", "Verify", {-130.0f, -90.0f}, popup_parts::kGreen,
                  &VerifyAccountPopupUiView::OnVerifyToPlayPressed);
  CaptionedButton(panel, view, "PlayAsGuestButton", "Play as guest", {130.0f, -90.0f}, popup_parts::kGrey,
                  &VerifyAccountPopupUiView::OnPlayAsGuestPressed);
}

// The black shade is half transparent, so the screen below stays visible while it loads.
void BuildLoading(SceneObject& root) {
  popup_parts::Backdrop(root, "LoadingBackground", {0.0f, 0.0f, 0.0f, 0.5f});
  root.AddComponent<app::views::LoadingView>();
}

// Until it is given a parent to cover, it stands in the middle of its canvas.
void BuildInLineLoading(SceneObject& root) {
  constexpr Vector2 kSize{120.0f, 120.0f};
  // Places the root itself, unlike the other builders, because this view covers a small square and
  // not the screen.
  parts::PlaceRect(root, parts::kCentre, {0.0f, 0.0f}, kSize);
  popup_parts::Panel(root, "InLineLoadingBackground", kSize, {0.0f, 0.0f, 0.0f, 0.35f});
  auto* view = root.AddComponent<app::views::InLineLoadingView>();
  SceneObject& spinner = Area(root, "Spinner", parts::kCentre, {0.0f, 0.0f}, {64.0f, 64.0f});
  popup_parts::Panel(spinner, "Spinner", {64.0f, 64.0f}, {1.0f, 1.0f, 1.0f, 0.9f});
  auto* animator = spinner.AddComponent<app::ImageRotationSequenceAnimator>();
  // The animator gets the spinner's own transform and not the root's, so the dark panel behind it
  // is not part of the turning.
  animator->SetImageTransform(&spinner.GetTransform());
  view->SetImageRotationSequenceAnimator(animator);
}

// A full-screen input shield: drawn clear, it still takes every tap.
void BuildBlocker(SceneObject& root) {
  popup_parts::Backdrop(root, "BlockerBackground", {0.0f, 0.0f, 0.0f, 0.0f});
  root.AddComponent<app::views::GameBlockerView>();
}

}  // namespace

void RegisterLoginViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  // Each row ties an asset name and a view name to the function that fills the prefab's root. A
  // row with the wrong builder still compiles, since the builders share one signature.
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
