// The sign-in's views: LoginUiView (the first screen: the sign-in buttons and the login progress
// bar), SsoPrePromptPopupView (the single-sign-on offer) and VerifyAccountPopupUiView (the notice
// that the signed-in e-mail account is not verified yet). Each shows what its controller tells it
// and forwards the player's taps to the controller it was given, cast to that controller's
// interface (ILoginController, ISsoPrePromptPopupController, VerifyAccountPopupController).
//
// The bar eases towards its target once per frame: while below it, the time spent below any
// target grows (never reset while the routine runs) and the shown value moves by
// clamp(elapsed / 3, 0, 1) x (target + 0.1 - value); the text and the slider show the value
// truncated to a whole number. Because the value overshoots by 0.1 at most, a target of 99 shows
// 99% and never completes; passing 99 shows the full fill, tells the controller
// OnLoginSliderProgressCompleted once and ends the routine.
//
// The offered account's identifier and the e-mail address come from outside (a token store, the
// player) and are escaped before they enter the labels' markup. Scene parts are set by the prefab
// builder (login_view_assets.h); a missing part is skipped. Components owned by their scene object;
// main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/controllers/popups/popup_views.h"
#include "app/views/mono_ui_view.h"
#include "login/controllers/login_views.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/routine.h"

namespace kavrik::platform {
class Image;
class SceneObject;
class Slider;
class Sprite;
class TextLabel;
}  // namespace kavrik::platform

namespace kavrik::login {

class LoginUiView final : public app::views::MonoUiView, public ILoginUiView {
 public:
  static constexpr float kEaseSeconds = 3.0f;

  // Scene parts.
  platform::SceneObject* buttonHolder = nullptr;
  platform::SceneObject* barHolder = nullptr;
  platform::SceneObject* guestLoginButton = nullptr;
  platform::SceneObject* signInWithAppleButton = nullptr;
  platform::Slider* bar = nullptr;
  platform::TextLabel* barText = nullptr;
  std::shared_ptr<const platform::Sprite> halfImage;
  std::shared_ptr<const platform::Sprite> fullImage;
  platform::Image* sliderImage = nullptr;
  platform::SceneObject* toggleServerContainer = nullptr;
  platform::TextLabel* currentServerText = nullptr;
  platform::TextLabel* appVersionText = nullptr;

  void Initialize() override;
  void HideButtons() override;
  void ShowButtons() override;
  void HideBar() override;
  void ShowBar() override;
  void ProgressBar(int percentage) override;
  void StopBarRoutine();

  // Bound to the buttons.
  void OnSignWithEmailPressed();
  void OnFacebookLoginPressed();
  void OnSiwaPressed();
  void OnGuestLoginPressed();
  void OnFeedbackPressed();

  float SliderValue() const { return sliderValue_; }
  bool BarRunning() const { return sliderRoutine_.IsRunning(); }

 private:
  std::shared_ptr<app::controllers::ILoginController> Controller() const;
  platform::Enumerator BarRoutine();
  // One frame of the bar; false once the bar has completed.
  bool StepBar(float& elapsed, float deltaSeconds);

  float sliderValue_ = 0.0f;
  int targetSliderValue_ = 0;
  platform::RoutineHandle sliderRoutine_;
};

class SsoPrePromptPopupView final : public app::views::MonoUiView, public ISsoPrePromptPopupView {
 public:
  static constexpr const char* IdentifierFormat =
      "Would you like to use <b>{0}</b><br>your existing Varlo account?";

  platform::TextLabel* identifierText = nullptr;

  void SetIdentifier(const std::string& identifier) override;
  // Bound to the buttons.
  void OnLoginWithSsoPressed();
  void OnClosePressed();
};

class VerifyAccountPopupUiView final : public app::views::MonoUiView,
                                       public app::controllers::IVerifyAccountPopupUiView {
 public:
  platform::TextLabel* emailText = nullptr;

  void SetEmail(const std::optional<std::string>& email) override;
  // Bound to the buttons.
  void OnVerifyToPlayPressed();
  void OnPlayAsGuestPressed();
};

}  // namespace kavrik::login
