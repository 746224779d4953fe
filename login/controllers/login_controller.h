// LoginController: the first screen of the game. Each time it opens it decides between the
// single-sign-on offer, the sign-in buttons (after a logout, also across restarts) and the
// automatic sign-in; it signs in through the game's login facade, then runs the game's own login
// (LoginCommand) and the post-login steps, and finally opens the table the player was seated at,
// the first-time tutorial, a direct practice game or the lobby.
//
// It creates and owns the controllers the lobby needs (feedback, settings, maintenance, mobile
// update, free spin, daily bonus, welcome event, invite popup and the lobby itself) through the
// controller factory and the lobby's registered builders; a missing one is skipped where it is
// used. Sign-in failures show the error popup and the buttons again (the buttons are the retry); a
// game login refused for a deleted or suspended account shows the account-blocked (its button
// opens the deleted-account address) or the account-suspended popup.
//
// The stored flags: "LoggedOutKey" (set by the settings screen's logout, cleared by every
// successful sign-in here), "SsoLoginCheckKey" (set by the offer), "PracticeGameShowWelcomeBonus"
// (read for the direct practice game, in the game's preferences).
//
// Made by the factory with the controllers handler as listener; lives for the run and is opened
// again after each logout, account switch and reconnect. Awaited facade calls continue on the main
// thread and are dropped once the controller is gone. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/i_screen_controllers.h"
#include "app/controllers/notices/mobile_update_controller.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "core/util/event.h"
#include "login/controllers/lobby_contracts.h"
#include "login/controllers/login_screen_services.h"
#include "login/controllers/login_views.h"
#include "login/game/login_services.h"

namespace kavrik::login {

class LoginController final : public app::controllers::Controller, public app::controllers::ILoginController {
 public:
  LoginController(app::controllers::IControllerListener* listener,
                  std::shared_ptr<app::controllers::ITransitionController> transitionController,
                  std::shared_ptr<const LoginServices> services,
                  std::shared_ptr<const LoginScreenServices> screen);
  ~LoginController() override;

  void OnGuestLoginPressed() override;
  void OnFeedbackPressed() override;
  void OnLogout(app::controllers::Action onOpenAction) override;
  void OnLoginWithNewAccount(app::controllers::Action onOpenAction = {}) override;
  void OnSignWithEmailPressed() override;
  void OnFacebookLoginPressed() override;
  void OnSiwaPressed() override;
  void OnLoginSliderProgressCompleted() override;
  void OnReconnect() override;

  const LobbyControllers& Lobby() const { return lobby_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;

 private:
  std::shared_ptr<IVisAuthenticationService> Facade() const;
  std::shared_ptr<ISumoLogicTracker> Funnel() const;
  bool GetFlag(const char* key) const;
  void SetFlag(const char* key, bool value) const;
  std::string Localized(const std::string& key) const;

  void SetUpScreen();
  void StartAutomaticSignIn();
  void StartAnonymousSignIn();
  void StartAuthenticationWithMethod(LoginAuthenticationMethod method);
  // The automatic and the guest sign-in end alike: the game login, or the error and the buttons.
  void AwaitSignIn(const platform::Task<VisAuthenticationResult>& signIn);
  void OnSignInFailed(const VisAuthenticationResult& result);
  void RecordFailure(const VisAuthenticationResult& result,
                     std::optional<LoginAuthenticationMethod> method) const;
  void OnSignInSucceeded();
  void StartGameLogin();
  void OnGameLoginResulted(bool success, bool isReconnectedToTable, bool isFirstTimeUser,
                           const LoginInfo& info);
  void ShowAccountStatePopup();
  void OnPostLoginStepsCompleted();
  void OpenLobbyThroughTileTransition();
  void StartDirectPractice();
  void PlayAsGuest();
  void OpenSsoOffer();
  void OpenSettings(SettingsOpenFrom from);
  void CloseSettings();
  void OpenAsSub(const std::shared_ptr<app::controllers::Controller>& controller);
  void ShowErrorPopup(const std::string& message);
  // The popup's close closes it; its button runs `onAction`. None without a controller factory.
  std::shared_ptr<app::controllers::BasicPopupController> ShowBasicPopup(const std::string& title,
                                                                         const std::string& message,
                                                                         std::optional<std::string> button,
                                                                         app::controllers::Action onAction);
  void TriggerViewEvent(app::tracking::DirectoryPage page) const;
  void HideOverlay() const;

  std::shared_ptr<const LoginServices> services_;
  std::shared_ptr<const LoginScreenServices> screen_;
  ILoginUiView* loginUiView_ = nullptr;
  bool loggedInWithNewAccount_ = false;
  std::shared_ptr<app::controllers::IFeedbackController> feedbackController_;
  std::shared_ptr<app::controllers::ITransitionController> transitionController_;
  std::shared_ptr<app::controllers::IMaintenanceController> maintenanceController_;
  std::shared_ptr<app::controllers::IMobileUpdateController> mobileUpdateController_;
  std::shared_ptr<app::controllers::InvitePopupController> invitePopupController_;
  LobbyControllers lobby_;
  bool isReconnectedToTable_ = false;
  bool isFirstTimeUser_ = false;
  std::shared_ptr<IVisAuthenticationService> subscribedFacade_;
  core::SubscriptionToken accountLoginPromptToken_{};
  core::SubscriptionToken authCodePromptToken_{};
  // The running game login and post-login steps, kept until they end.
  std::shared_ptr<LoginCommand> loginCommand_;
  std::shared_ptr<game::commands::QueueableCommand> postLoginSteps_;
};

}  // namespace kavrik::login
