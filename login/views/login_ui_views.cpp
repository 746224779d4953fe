/*
 * Passes the player's taps to the controllers and animates the login bar. For each tap the view
 * casts its current controller to the type it needs, and a controller that is absent or of another
 * type makes the tap do nothing. The bar is split between calls and frames: ShowBar resets it and
 * starts the routine, ProgressBar only moves the target, and StepBar closes the gap frame by frame
 * until the bar completes or HideBar stops it.
 */
#include "login/views/login_ui_views.h"

#include <algorithm>
#include <string>

#include "app/audio/audio_manager.h"
#include "app/controllers/popups/verify_account_popup_controller.h"
#include "login/game/vis_authentication.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace kavrik::login {

namespace {

void SetShown(platform::SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// --- LoginUiView ----------------------------------------------------------------------------------

void LoginUiView::Initialize() {
  MonoUiView::Initialize();
  SetShown(toggleServerContainer, false);
  // Set on the button itself, which the prefab places inside buttonHolder, so hiding and showing
  // the holder later leaves this choice as it is.
  SetShown(signInWithAppleButton, VisConstants::ShowSiwa());
}

std::shared_ptr<app::controllers::ILoginController> LoginUiView::Controller() const {
  return std::dynamic_pointer_cast<app::controllers::ILoginController>(ViewController());
}

// The guest button stands outside buttonHolder in the prefab, so it has to be switched separately
// here and in ShowButtons.
void LoginUiView::HideButtons() {
  SetShown(buttonHolder, false);
  SetShown(guestLoginButton, false);
}

void LoginUiView::ShowButtons() {
  SetShown(buttonHolder, true);
  SetShown(guestLoginButton, true);
}

// Clears the target too, so progress reported before this call is lost. A running routine is
// stopped first; otherwise two routines would step the same value in one frame.
void LoginUiView::ShowBar() {
  SetShown(barHolder, true);
  sliderValue_ = 0.0f;
  targetSliderValue_ = 0;
  StopBarRoutine();
  sliderRoutine_ = StartCoroutine(BarRoutine());
  app::audio::AudioManager::Instance().CheckInitialMusicSetting();
}

void LoginUiView::HideBar() {
  StopBarRoutine();
  SetShown(barHolder, false);
}

void LoginUiView::StopBarRoutine() {
  if (sliderRoutine_.IsRunning()) StopCoroutine(sliderRoutine_);
  sliderRoutine_ = {};
}

// A target below the shown value does not pull the bar back: at 50 with a target of 30 it stands
// still until a target above 50 arrives.
void LoginUiView::ProgressBar(int percentage) { targetSliderValue_ = percentage; }

// Yields before its first step, so the bar first moves on a later frame than ShowBar. The elapsed
// time lives in the routine and starts at zero with each new one.
platform::Enumerator LoginUiView::BarRoutine() {
  float elapsed = 0.0f;
  while (true) {
    co_yield nullptr;
    const auto delta = static_cast<float>(platform::Time::Instance().DeltaTime());
    if (!StepBar(elapsed, delta)) co_return;
  }
}

bool LoginUiView::StepBar(float& elapsed, float deltaSeconds) {
  // Waiting at the target adds nothing to the elapsed time, and true keeps the routine alive for
  // the next target.
  if (sliderValue_ >= static_cast<float>(targetSliderValue_)) return true;
  elapsed += deltaSeconds;
  const float t = std::clamp(elapsed / kEaseSeconds, 0.0f, 1.0f);
  // With value 20, target 50 and 1.5 seconds elapsed, t is 0.5 and the value grows by 0.5 x 30.1 =
  // 15.05 to 35.05, shown as 35%. From 3 seconds on, t is 1 and one step lands on target + 0.1,
  // which still truncates to the target.
  sliderValue_ += t * (static_cast<float>(targetSliderValue_) + 0.1f - sliderValue_);
  const int shown = static_cast<int>(sliderValue_);
  const bool completed = shown > 99;
  if (sliderImage != nullptr) sliderImage->SetSprite(completed ? fullImage : halfImage);
  if (barText != nullptr) barText->SetText(std::to_string(shown) + "%");
  if (bar != nullptr) bar->SetValue(static_cast<float>(shown));
  // Told last: the controller may close the screen, and with it this view.
  if (completed) {
    if (const auto controller = Controller()) controller->OnLoginSliderProgressCompleted();
  }
  // Reads a local and no member, because the call above may have taken the view down.
  return !completed;
}

void LoginUiView::OnSignWithEmailPressed() {
  if (const auto controller = Controller()) controller->OnSignWithEmailPressed();
}

void LoginUiView::OnFacebookLoginPressed() {
  if (const auto controller = Controller()) controller->OnFacebookLoginPressed();
}

void LoginUiView::OnSiwaPressed() {
  if (const auto controller = Controller()) controller->OnSiwaPressed();
}

void LoginUiView::OnGuestLoginPressed() {
  if (const auto controller = Controller()) controller->OnGuestLoginPressed();
}

void LoginUiView::OnFeedbackPressed() {
  if (const auto controller = Controller()) controller->OnFeedbackPressed();
}

// --- Popups ---------------------------------------------------------------------------------------

void SsoPrePromptPopupView::SetIdentifier(const std::string& identifier) {
  if (identifierText == nullptr) return;
  std::string text = IdentifierFormat;
  // The 3 is the length of "{0}". IdentifierFormat must keep that placeholder: without it find
  // returns npos and replace throws std::out_of_range.
  text.replace(text.find("{0}"), 3, platform::RichText::Escape(identifier));
  identifierText->SetText(std::move(text));
}

void SsoPrePromptPopupView::OnLoginWithSsoPressed() {
  if (auto controller = std::dynamic_pointer_cast<ISsoPrePromptPopupController>(ViewController()))
    controller->OnLoginWithSsoPressed();
}

void SsoPrePromptPopupView::OnClosePressed() {
  if (auto controller = std::dynamic_pointer_cast<ISsoPrePromptPopupController>(ViewController()))
    controller->OnClosePressed();
}

void VerifyAccountPopupUiView::SetEmail(const std::optional<std::string>& email) {
  // No address shows as an empty line, which also clears an earlier one.
  if (emailText != nullptr) emailText->SetText(platform::RichText::Escape(email.value_or("")));
}

void VerifyAccountPopupUiView::OnVerifyToPlayPressed() {
  if (auto controller =
          std::dynamic_pointer_cast<app::controllers::VerifyAccountPopupController>(ViewController()))
    controller->OnVerifyToPlayPressed();
}

void VerifyAccountPopupUiView::OnPlayAsGuestPressed() {
  if (auto controller =
          std::dynamic_pointer_cast<app::controllers::VerifyAccountPopupController>(ViewController()))
    controller->OnPlayAsGuestPressed();
}

}  // namespace kavrik::login
