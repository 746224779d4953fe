// The settings and account screen: music and sound, the version line, the account page with the
// player's name, the legal links, the feedback form, and the account flows that sign an anonymous
// player in or link the account to an e-mail address, Facebook, Sign in with Apple or the maker's
// single sign-on.
//
// SettingsController chooses pages, forwards the player's input to the login facade and reacts to
// the facade's four prompts (heard only while the view is loaded) and to its results. It is opened
// from the lobby (`Lobby`: the account page, set up from the signed-in account) or from the login
// screen (`LandingWithEmail`/`LandingWithApple`: the sign-in page; `LandingWithFacebook`: the code
// page; `LandingWithSiwa`: the view as it loads); from the login screen nothing is set up.
//
// Logging: the other account's e-mail address and name never enter a log line or crash report, and
// neither does the code typed; the lines that would name them say that a value was given.
//
// SettingsServices: where the screen reads the facade, the signed-in account, the preferences (the
// "LoggedOutKey" flag), the legal addresses, the experiment manager's privacy trigger and status,
// and the device's Facebook login; each getter may be empty or answer nothing, and the step that needs it
// is then skipped. OpenUrl and OpenDataRequestUrl default to app::UrlUtils (https only).
//
// Main thread only; the facade's tasks complete on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/experiments/experiment_manager.h"
#include "core/storage/preferences_base.h"
#include "login/accounts/account_details.h"
#include "login/accounts/facebook_channel.h"
#include "login/controllers/lobby_contracts.h"
#include "login/game/vis_authentication.h"
#include "login/legal/legal_url_service.h"
#include "platform/common/event.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::meta {

using login::SettingsOpenFrom;

enum class SettingsViewPage : std::int32_t {
  AccountView = 0,
  SignInView = 1,
  EnterCodeView = 2,
  RecoverAccountView = 3,
  AccountDetailView = 4,
  ConfirmEmailView = 5,
  VerifyEmailView = 6,
};

// The settings screen's view. Every show or hide of a page takes an "animate" flag and an action
// run when the page has finished appearing (show) or starts going (hide); a non-animated one runs
// neither.
class ISettingsUiView : public virtual app::views::IUiView {
 public:
  using Action = std::function<void()>;
  virtual void SetIdentifier(const std::string& identifier) = 0;
  virtual void ShowEmailLoginButton(bool show) = 0;
  virtual void ShowFacebookLoginButton(std::optional<bool> show) = 0;
  virtual void ShowSiwaButton(std::optional<bool> show) = 0;
  virtual void ShowLogoutButton(bool show) = 0;
  virtual void SetSso(const std::string& identifier) = 0;
  virtual void SetEnterCodeError(const std::string& message) = 0;
  virtual void SetSignUpError(const std::string& message) = 0;
  virtual void ShowSignInView(bool animate, Action onComplete) = 0;
  virtual void SetEnterCodeFields(const std::string& email) = 0;
  virtual void ShowEnterCodeView(bool animate, Action onComplete) = 0;
  virtual void ShowRecoverAccountView(bool animate, Action onComplete) = 0;
  virtual void HideSignUpView(bool animate, Action onStart) = 0;
  virtual void HideEnterCodeView(bool animate, Action onStart) = 0;
  virtual void HideRecoverAccountView(bool animate, Action onStart) = 0;
  virtual void ShowAccountView() = 0;
  virtual void HideAccountView() = 0;
  virtual void SetRecoverAccountFields(const std::string& identifier,
                                       login::LoginAuthenticationMethod method) = 0;
  virtual void SetPlayerVid(const std::string& vid) = 0;
  virtual void SetPlayerPin(const std::string& pin) = 0;
  virtual void ShowAccountDetailView(bool animate, Action onComplete) = 0;
  virtual void HideAccountDetailView(bool animate, Action onStart) = 0;
  virtual void SetRecoveredAccountPlayerSummary(int chips, int level) = 0;
  virtual void SetCurrentAccountPlayerSummary(std::int64_t chips, int level) = 0;
  virtual void SetConfirmEmail(const std::string& email) = 0;
  virtual void ShowConfirmEmailView(bool animate, Action onComplete) = 0;
  virtual void HideConfirmEmailView(bool animate, Action onStart) = 0;
  virtual void ShowVerifyEmailView(bool animate, Action onComplete) = 0;
  virtual void HideVerifyEmailView(bool animate, Action onStart) = 0;
  virtual void SetVerifyEmail(const std::string& email) = 0;
  virtual void SetVerifyEmailError(const std::string& message) = 0;
  virtual void SetVersion(const std::string& version) = 0;
  virtual void SetMusicButton(bool active) = 0;
  virtual void SetSoundButton(bool active) = 0;
};

struct SettingsServices {
  std::function<std::shared_ptr<login::IVisAuthenticationService>()> Authentication;
  std::function<std::optional<login::AccountDetails>()> Account;
  std::function<std::shared_ptr<core::PreferencesBase>()> Preferences;
  std::function<std::shared_ptr<login::ILegalUrlService>()> LegalUrls;
  // The two things the screen asks of the experiment manager: record that the player opened the
  // California privacy page, and the player's privacy status (none: unknown).
  std::function<void()> SetCCPATrigger;
  std::function<std::optional<app::experiments::ExperimentDetails::PlayerCCPAStatus>()> PrivacyStatus;
  std::function<std::shared_ptr<login::FacebookWrapperBase>()> Facebook;
  // Empty: app::UrlUtils::OpenUrl / OpenDataRequestUrl.
  std::function<void(const std::string&)> OpenUrl;
  std::function<void(const std::string&)> OpenDataRequestUrl;
};

// "v" + version + " (" + build number + ")".
std::string SettingsVersionLine(const std::string& version, const std::string& buildNumber);
// The account's name, else its e-mail address, else `fallback`; an anonymous account: `fallback`.
std::string SettingsDisplayName(const login::AccountDetails& account, const std::string& fallback);

class SettingsController final : public app::controllers::Controller, public login::ISettingsController {
 public:
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr float kMusicFadeSeconds = 2.0f;

  SettingsController(app::controllers::IControllerListener* listener,
                     std::shared_ptr<app::controllers::IFeedbackController> feedbackController,
                     std::shared_ptr<const SettingsServices> services);

  void Open(SettingsOpenFrom from, app::controllers::Action onOpened) override;
  using app::controllers::Controller::Open;
  void OnClosePressed() override;
  void OnSignInWithEmailPressed() override;
  void OnLogoutPressed() override;
  void OnLoginWithFacebookPressed() override;
  void OnSignWithApplePressed() override;
  void OnAccountInfoPressed() override;
  void OnSSOLoginPressed() override;
  void OnContinueSignUpPressed(const std::string& email) override;
  void OnCloseSignInPressed() override;
  void OnDoneVerifyPressed(const std::string& code) override;
  void OnResendVerifyCodeButtonPressed() override;
  void OnCloseVerifyPressed() override;
  void OnKeepPlayingPressed() override;
  void OnRecoverAccountPressed() override;
  void OnCloseAccountDetailView() override;
  void OnConfirmCreateResult(bool confirmed) override;
  void OnVerifyEmailContinuePressed() override;
  void OnVerifyEmailClosePressed() override;
  void OnDataRequestPressedAsync() override;
  void OnDeleteMyAccountPressedAsync() override;
  void OnFeedBackPressed() override;
  void OnPpPressed() override;
  void OnTosPressed() override;
  void OnCcpaButtonPressedAsync() override;
  void SetUserDisplayName(const std::string& name) override { userDisplayName_ = name; }
  void SetCurrentAccountPlayerSummary(std::int64_t chips, int level) override;
  void OnPressedMusicButton() override;
  void OnPressedSoundButton() override;

  SettingsViewPage Page() const { return settingsViewPage_; }
  SettingsOpenFrom OpenFrom() const { return settingsOpenFrom_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;

 private:
  using AttachTask = platform::Task<login::VisAccountAttachResult>;

  std::shared_ptr<login::IVisAuthenticationService> Facade() const;
  void ShowFirstPage();
  void SetupView();
  void SetUpSettingsViews();
  void OnSaveUserSettings();
  void Subscribe();
  void Unsubscribe();

  void ExecuteAttachAction(login::LoginAuthenticationMethod method);
  void OnAttachResult(login::LoginAuthenticationMethod method, const login::VisAccountAttachResult& result);
  void OnFetchPlayerSummary(const std::shared_ptr<net::rest::FetchPlayerSummaryResponse>& response);
  void OnPromptRecover(std::shared_ptr<platform::TaskCompletionSource<bool>> choice,
                       const std::string& email);
  void AnswerConflict(bool recover);
  void LoginWithNewAccount();
  void OnLoginError(login::LoginAuthenticationMethod method, const std::string& message);

  void OnPromptUserAccountLogin();
  void OnPromptAuthCode();
  void OnConfirmEmail(std::shared_ptr<login::ConfirmEmailFlowBase> flow, const std::string& email);
  void OnVerificationLinkSent(const std::string& email);

  void OpenLink(const char* operation, app::controllers::DirectoryPage placement,
                std::optional<std::string> url, bool dataRequest);
  void OpenLegalUrl(const char* operation, app::controllers::DirectoryPage placement, login::LegalUrl kind,
                    bool dataRequest);
  void TrackView(app::controllers::DirectoryPage placement) const;
  void ShowLoading() const;
  void HideLoading() const;
  void ShowErrorPopup(const std::string& message, app::controllers::Action onClosed = {},
                      app::controllers::Action onAction = {});
  void NotifyCrash(const std::string& name, const std::string& message) const;
  std::string Localized(const std::string& key) const;

  const std::shared_ptr<const SettingsServices> services_;
  ISettingsUiView* settingsUiView_ = nullptr;
  SettingsOpenFrom settingsOpenFrom_ = SettingsOpenFrom::Lobby;
  std::shared_ptr<platform::TaskCompletionSource<bool>> conflictChoice_;
  std::shared_ptr<login::ConfirmEmailFlowBase> confirmEmailFlowBase_;
  login::LoginAuthenticationMethod authMethod_ = login::LoginAuthenticationMethod::VarloSso;
  SettingsViewPage settingsViewPage_ = SettingsViewPage::AccountView;
  std::shared_ptr<app::controllers::IFeedbackController> feedbackController_;
  std::string userDisplayName_;
  std::int64_t currentChips_ = 0;
  int currentLevel_ = 0;
  bool isMusicActive_ = false;
  bool isSoundActive_ = false;
  // True once the switches were read from the audio manager in this opening.
  bool audioSettingsHeld_ = false;
  // The error popup on screen, held while it is shown.
  std::shared_ptr<app::controllers::BasicPopupController> errorPopup_;

  // The facade whose prompts are heard, and the subscriptions, while the view is loaded.
  std::shared_ptr<login::IVisAuthenticationService> subscribedFacade_;
  platform::SubscriptionToken promptLogin_ = 0, promptCode_ = 0, confirmEmail_ = 0, linkSent_ = 0;
};

}  // namespace kavrik::meta
