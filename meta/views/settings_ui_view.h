// The settings screen's view: one sliding panel with the game options (music, sound, feedback,
// privacy policy, terms, the privacy-choice button and the version line) and seven account pages
// that slide over one another. SettingsUiView forwards every page operation to its page and every
// tap to the settings controller; the pages only show what they are given, check nothing but the
// code length, and raise events.
//
// Slides: a page's opened position is where the layout put its holder, its closed position 500
// units to the right; a slide lasts 0.2 s (out-cubic). A non-animated show or hide moves the
// holder at once and calls neither its onComplete nor its onStart. A running slide is stopped
// before each new one and when the page goes.
//
// Texts from outside (addresses, single-sign-on and conflict identifiers) are escaped before they
// enter the pages' rich-text formats, so their markup shows literally; the formats stay as they are.
//
// The privacy-choice button follows the player's privacy status, read once when the panel is
// initialised from the source set with SetPrivacyStatusSource (none: left as laid out).
//
// Scene components owned by their objects; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/experiments/experiment_manager.h"
#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/settings/settings_controller.h"
#include "platform/common/event.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"
#include "views/profile/in_game_profile_ui_views.h"

namespace kavrik::meta {

using SettingsAction = std::function<void()>;

// A page slide between the holder's laid-out position and 500 units to its right.
views::PanelSlide SettingsSlide(platform::RectTransform* holder);

class BaseSettingsSubView : public platform::Component {
 public:
  views::PanelSlide slide = SettingsSlide(nullptr);

  virtual void Show(bool animate, SettingsAction onComplete);
  virtual void Hide(bool animate, SettingsAction onStart);
  bool IsShown() const { return GetSceneObject().ActiveSelf(); }

 protected:
  void OnDestroy() override { slide.Stop(); }
  // Reads the two positions the first time the page is brought up.
  void BringUp();

 private:
  bool broughtUp_ = false;
};

class AccountView final : public BaseSettingsSubView {
 public:
  platform::TextLabel* accountIdentifierText = nullptr;
  platform::TextLabel* ssoAccountIdentifierText = nullptr;
  platform::SceneObject* loginButtonHolder = nullptr;
  platform::SceneObject* loginWithFacebookButton = nullptr;
  platform::SceneObject* signInWithAppleButton = nullptr;
  platform::SceneObject* signInWithEmailButton = nullptr;
  platform::SceneObject* logout = nullptr;
  platform::SceneObject* sso = nullptr;

  static constexpr const char* SsoFormat = "Would you like to use {0}, your existing Varlo account?";

  platform::Event<> OnSignInWithEmailPressed, OnLoginWithFacebookPressed, OnSignWithApplePressed,
      OnAccountInfoPressed, OnSsoLoginPressed, OnLogoutPressed;
};

class AccountDetailView final : public BaseSettingsSubView {
 public:
  platform::TextLabel* vidText = nullptr;
  platform::TextLabel* pinText = nullptr;
  platform::Event<> OnClosePressed, OnDataRequestPressed, OnDeleteMyAccountPressed;
};

// The code entry: a hidden input that takes the typing (digits only, one per display field) and
// one display field per digit.
class CodeTextField final : public platform::Component {
 public:
  platform::InputField* textField = nullptr;
  std::vector<platform::TextLabel*> childTextFields;

  const std::string& Value() const { return value_; }
  platform::Event<const std::string&> OnValueUpdated;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTextChanged(const std::string& text);
  std::string value_;
  platform::SubscriptionToken listening_ = 0;
  bool listens_ = false;
};

class EnterCodeView final : public BaseSettingsSubView {
 public:
  static constexpr std::size_t CodeLenght = 6;
  static constexpr const char* EmailFormat =
      "We have sent the verification code to \n <b><color=\"white\">{0}</b></color> \n Enter it here to "
      "continue.";

  app::ScaleButton* doneButton = nullptr;
  app::ScaleButton* resendCodeButton = nullptr;
  platform::TextLabel* errorText = nullptr;
  platform::TextLabel* emailText = nullptr;
  CodeTextField* codeTextField = nullptr;

  void Show(bool animate, SettingsAction onComplete) override;
  void Hide(bool animate, SettingsAction onStart) override;
  void SetEmail(const std::string& email);
  void SetError(const std::string& message);
  // The page's taps.
  void PressDone();
  void PressResend() { OnResendCodePressed.Raise(); }

  platform::Event<const std::string&> OnDonePressed;
  platform::Event<> OnResendCodePressed;

 private:
  void OnCodeUpdated(const std::string& code);
  void SetDoneEnabled(bool enabled);
  platform::SubscriptionToken codeUpdates_ = 0;
  bool listens_ = false;
};

class RecoverAccountView final : public BaseSettingsSubView {
 public:
  static constexpr const char* PlayerInfoFormat = "Saved Level {0} \nWallet : {1}";
  static constexpr const char* PlayerInfoCurrentFormat = "Current Level {0} \nWallet : {1}";
  static constexpr const char* AssociatedAccountInfoFormat =
      "There is already an account \nassociated with \n<b><color=\"white\">{0}</b><color=#94D8FF>! \n\nWould "
      "you "
      "like to \nswitch to this account?";
  static constexpr const char* AssociatedAccountInfoFormatWithApple =
      "There is already an associated \n account. \n\nWould you like to \nswitch to this account?";

  platform::TextLabel* recoverAccountDetailText = nullptr;
  platform::TextLabel* currentAccountInfoText = nullptr;
  platform::TextLabel* recoverAccountInfoText = nullptr;
  app::ScaleButton* closeScaleButton = nullptr;

  void Show(bool animate, SettingsAction onComplete) override;
  void Hide(bool animate, SettingsAction onStart) override;
  void SetAccountIdentifier(const std::string& identifier, login::LoginAuthenticationMethod method);

  platform::Event<> OnRecoverAccountPressed, OnKeepPlayingCurrentAccountPressed;
};

class ConfirmEmailView final : public BaseSettingsSubView {
 public:
  static constexpr const char* EmailFormat =
      "Please make sure \n\n <b><color=\"white\">{0}</color></b> \n\n is correct before creating your "
      "account.";
  platform::TextLabel* emailText = nullptr;
  platform::Event<> OnContinuePressed, OnClosePressed;
};

class VerifyEmailView final : public BaseSettingsSubView {
 public:
  platform::TextLabel* emailText = nullptr;
  platform::TextLabel* errorText = nullptr;
  void SetError(const std::string& message);
  void PressContinue();
  platform::Event<> OnContinuePressed, OnClosePressed;
};

// The e-mail sign-in page with its second, about-accounts page; both slide between the same two
// positions, read from page one's holder.
class SignInView final : public platform::Component {
 public:
  platform::InputField* pageOneEmailInput = nullptr;
  platform::TextLabel* pageOneErrorText = nullptr;
  platform::InputField* pageTwoEmailInput = nullptr;
  platform::TextLabel* pageTwoErrorText = nullptr;
  platform::RectTransform* pageOneHolderRect = nullptr;
  platform::RectTransform* pageTwoHolderRect = nullptr;
  platform::SceneObject* pageOneContent = nullptr;
  platform::SceneObject* pageTwoContent = nullptr;
  platform::Ease openEase = platform::Ease::OutCubic;
  platform::Ease closeEase = platform::Ease::OutCubic;
  float openDuration = 0.2f;
  float closeDuration = 0.2f;

  void Show(bool animate, SettingsAction onComplete);
  void Hide(bool animate, const SettingsAction& onStart);
  // The page's taps.
  void OpenPageTwo();
  void PressContinue();
  void PressClose() { OnClosePressed.Raise(); }
  void SetError(const std::string& message);

  platform::TextLabel* ErrorText() const { return pageTwoOpened_ ? pageTwoErrorText : pageOneErrorText; }
  std::string EmailInput() const;
  bool PageTwoOpened() const { return pageTwoOpened_; }

  platform::Event<const std::string&> OnContinuePressed;
  platform::Event<> OnClosePressed;

 protected:
  void OnDestroy() override { Stop(); }

 private:
  void BringUp();
  void Stop();
  void Slide(platform::RectTransform* holder, bool open, SettingsAction onComplete);

  platform::Vector2 closedPosition_{};
  platform::Vector2 openedPosition_{};
  std::shared_ptr<platform::Tweener> currentTween_;
  bool pageTwoOpened_ = false;
  bool broughtUp_ = false;
};

class SettingsUiView final : public app::views::MonoUiView, public ISettingsUiView {
 public:
  using PrivacyStatusSource =
      std::function<std::optional<app::experiments::ExperimentDetails::PlayerCCPAStatus>()>;
  static void SetPrivacyStatusSource(PrivacyStatusSource source) { PrivacySource() = std::move(source); }

  AccountView* accountView = nullptr;
  SignInView* signInView = nullptr;
  EnterCodeView* enterCodeView = nullptr;
  RecoverAccountView* recoverAccountView = nullptr;
  AccountDetailView* accountDetailView = nullptr;
  ConfirmEmailView* confirmEmailView = nullptr;
  VerifyEmailView* verifyEmailView = nullptr;
  views::PanelSlide slide = SettingsSlide(nullptr);
  std::shared_ptr<const platform::Sprite> iconGameOptionOn;
  std::shared_ptr<const platform::Sprite> iconGameOptionOff;
  platform::Image* imgMusicBtnBackground = nullptr;
  platform::Image* imgSoundBtnBackground = nullptr;
  platform::SceneObject* buttonCcpa = nullptr;
  platform::TextLabel* buttonCcpaText = nullptr;
  platform::TextLabel* txtVersion = nullptr;

  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  void Initialize() override;
  void Show() override;
  void Hide() override;
  void Release() override;

  void SetIdentifier(const std::string& identifier) override;
  void ShowEmailLoginButton(bool show) override;
  void ShowFacebookLoginButton(std::optional<bool> show) override;
  void ShowSiwaButton(std::optional<bool> show) override;
  void ShowLogoutButton(bool show) override;
  void SetSso(const std::string& identifier) override;
  void SetEnterCodeError(const std::string& message) override;
  void SetSignUpError(const std::string& message) override;
  void ShowSignInView(bool animate, Action onComplete) override;
  void SetEnterCodeFields(const std::string& email) override;
  void ShowEnterCodeView(bool animate, Action onComplete) override;
  void ShowRecoverAccountView(bool animate, Action onComplete) override;
  void HideSignUpView(bool animate, Action onStart) override;
  void HideEnterCodeView(bool animate, Action onStart) override;
  void HideRecoverAccountView(bool animate, Action onStart) override;
  void ShowAccountView() override;
  void HideAccountView() override;
  void SetRecoverAccountFields(const std::string& identifier,
                               login::LoginAuthenticationMethod method) override;
  void SetPlayerVid(const std::string& vid) override;
  void SetPlayerPin(const std::string& pin) override;
  void ShowAccountDetailView(bool animate, Action onComplete) override;
  void HideAccountDetailView(bool animate, Action onStart) override;
  void SetRecoveredAccountPlayerSummary(int chips, int level) override;
  void SetCurrentAccountPlayerSummary(std::int64_t chips, int level) override;
  void SetConfirmEmail(const std::string& email) override;
  void ShowConfirmEmailView(bool animate, Action onComplete) override;
  void HideConfirmEmailView(bool animate, Action onStart) override;
  void ShowVerifyEmailView(bool animate, Action onComplete) override;
  void HideVerifyEmailView(bool animate, Action onStart) override;
  void SetVerifyEmail(const std::string& email) override;
  void SetVerifyEmailError(const std::string& message) override;
  void SetVersion(const std::string& version) override;
  void SetMusicButton(bool active) override;
  void SetSoundButton(bool active) override;

  // The panel's taps.
  void OnFeedbackPressed();
  void OnPpPressed();
  void OnTosPressed();
  void OnCcpaPressed();
  void OnPressedMusicButton();
  void OnPressedSoundButton();
  void OnClosePressed();

 private:
  static PrivacyStatusSource& PrivacySource();
  std::shared_ptr<login::ISettingsController> Controller() const;
  // Runs `call` on the controller, when there is one.
  void Forward(const std::function<void(login::ISettingsController&)>& call) const;
  void SubscribePages();
  void UnsubscribePages();
  void ConfigureCcpaButton();

  std::int64_t currentChips_ = 0;
  int currentLevel_ = 0;
  std::weak_ptr<login::ISettingsController> settingsController_;
  std::vector<std::function<void()>> unsubscribes_;
};

}  // namespace kavrik::meta
