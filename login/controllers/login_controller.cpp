/*
 * Runs the login screen from its opening to the passage into the next screen. Once the view is
 * loaded, SetUpScreen picks the SSO offer, the buttons or a sign-in; a sign-in that succeeds leads
 * to StartGameLogin, and its success to the post-login steps. When the bar has filled,
 * OnLoginSliderProgressCompleted pauses the game service and opens the table, a practice game, the
 * tutorial or the lobby. Sign-in and transition callbacks hold the controller weakly, so answers
 * that arrive after its end are dropped. Service providers may be absent, and the code checks them
 * at each use.
 */
#include "login/controllers/login_controller.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/verify_account_popup_controller.h"
#include "app/prefs/prefs.h"
#include "app/util/url_utils.h"
#include "core/logging/log.h"
#include "core/util/weak_self.h"
#include "game/factories/game_funnels.h"
#include "game/model/constants.h"
#include "login/controllers/invitation_info_requests.h"
#include "login/controllers/login_controller_factory.h"
#include "login/game/post_login_steps.h"
#include "login/legal/legal_service_provider.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::login {

namespace {

using app::controllers::Action;
using app::controllers::ControllerFactory;
using app::controllers::ControllerServices;
using app::tracking::DirectoryPage;
using Log = core::Log<LoginController>;

constexpr int kLoadingTimeoutSeconds = 30;
// The bar starts at 10 for an automatic or guest sign-in, then follows the game login's
// percentages, and reaches 100 when the post-login steps are done.
constexpr int kSignInProgress = 10;
constexpr int kCompletedProgress = 100;
constexpr const char* kErrorIcon = "<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">";

std::string StateName(AuthenticationResultState state) {
  switch (state) {
    case AuthenticationResultState::Success: return "Success";
    case AuthenticationResultState::Error: return "Error";
    case AuthenticationResultState::Cancelled: return "Cancelled";
  }
  // Reached only by a value outside the three enumerators: a state of 7 would be reported as "7".
  return std::to_string(static_cast<int>(state));
}

// A faulted sign-in task counts as a failed sign-in without a message.
VisAuthenticationResult ResultOf(const platform::Task<VisAuthenticationResult>& task) {
  if (task.IsCompletedSuccessfully()) return task.Result();
  if (task.IsFaulted()) {
    Log::Error("[LoginController]:: the sign-in failed: {0}",
               platform::DescribeException(task.Exception()->InnerException()));
  }
  // A cancelled task ends here too, without a log line.
  return VisAuthenticationResult(false);
}

}  // namespace

LoginController::LoginController(
    app::controllers::IControllerListener* listener,
    std::shared_ptr<app::controllers::ITransitionController> transitionController,
    std::shared_ptr<const LoginServices> services, std::shared_ptr<const LoginScreenServices> screen)
    : Controller(listener),
      services_(services != nullptr ? std::move(services) : std::make_shared<const LoginServices>()),
      screen_(screen != nullptr ? std::move(screen) : std::make_shared<const LoginScreenServices>()) {
  // The factory may be null, and then the controllers it would make stay null. The order below
  // follows the dependencies: settings takes the feedback controller, and the lobby takes
  // settings, the day extras, the welcome event and the invite popup, so it is built last.
  ControllerFactory* factory = ControllerFactory::Required("LoginController", "LoginController");
  const LobbyControllerBuilders& builders = LobbyControllerBuilders::Registered();
  const auto notices = screen_->ServerNotices;
  if (factory != nullptr) feedbackController_ = factory->CreateFeedbackController();
  if (builders.settings) lobby_.settings = builders.settings(feedbackController_);
  if (factory != nullptr) {
    maintenanceController_ = factory->CreateMaintenanceController(notices);
    mobileUpdateController_ = factory->CreateMobileUpdateController(notices);
  }
  if (builders.freeSpin) lobby_.freeSpin = builders.freeSpin();
  if (builders.dailyBonus) lobby_.dailyBonus = builders.dailyBonus();
  if (builders.welcomeEvent) lobby_.welcomeEvent = builders.welcomeEvent();
  if (factory != nullptr) invitePopupController_ = factory->CreateInvitePopupController();
  if (builders.lobby) {
    lobby_.lobby = builders.lobby(lobby_.settings, lobby_.freeSpin, lobby_.dailyBonus, lobby_.welcomeEvent,
                                  invitePopupController_);
  }
  if (lobby_.lobby != nullptr) lobby_.lobby->SetMaintenanceController(maintenanceController_);
  transitionController_ = std::move(transitionController);
}

LoginController::~LoginController() {
  // Still set only when the view was not unloaded first; OnViewUnloaded clears it, so the tokens
  // are not given back twice.
  if (subscribedFacade_ != nullptr) {
    subscribedFacade_->OnPromptUserAccountLoginTriggered().Unsubscribe(accountLoginPromptToken_);
    subscribedFacade_->OnPromptAuthCodeTriggered().Unsubscribe(authCodePromptToken_);
  }
}

std::shared_ptr<IVisAuthenticationService> LoginController::Facade() const {
  // Asked from the provider on each call and not cached. Callers must expect null and treat it as
  // a failed sign-in or skip the step.
  return screen_->Authentication ? screen_->Authentication() : nullptr;
}

std::shared_ptr<ISumoLogicTracker> LoginController::Funnel() const {
  return services_->Funnel ? services_->Funnel() : nullptr;
}

bool LoginController::GetFlag(const char* key) const {
  const auto preferences = screen_->Preferences ? screen_->Preferences() : nullptr;
  // Without preferences each flag reads as false, so a missing store behaves like a player who has
  // not logged out.
  return preferences != nullptr && preferences->GetBool(key, false);
}

void LoginController::SetFlag(const char* key, bool value) const {
  const auto preferences = screen_->Preferences ? screen_->Preferences() : nullptr;
  if (preferences == nullptr) return;
  preferences->SetBool(key, value);
  // Saved at once and not left for a later save, since the flag decides what the next opening of
  // the screen does.
  preferences->Save();
}

std::string LoginController::Localized(const std::string& key) const {
  const auto& localizer = ControllerServices::Instance().localizer;
  // Without a localizer the key itself is shown, so a popup still has some text.
  return localizer != nullptr ? localizer->Localized(key) : key;
}

void LoginController::TriggerViewEvent(DirectoryPage page) const {
  if (const auto& tracker = ControllerServices::Instance().eventTracker)
    tracker->TriggerViewEvent(page, DirectoryPage::LoginScreen, true);
}

void LoginController::HideOverlay() const {
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Hide();
}

// --- View ---------------------------------------------------------------------------------------

void LoginController::LoadView() {
  Log::Debug("[LoginController]::LoadView");
  RequestView<ILoginUiView>(app::views::UiViewOperation::CreateLoginView,
                            [this](ILoginUiView& view) { loginUiView_ = &view; });
}

void LoginController::OnViewLoaded() {
  // The facade is kept, not just the tokens, because the tokens must go back to the object that
  // issued them, even if the provider gives another one later. The null check on subscribedFacade_
  // prevents a second subscription.
  if (const auto facade = Facade(); facade != nullptr && subscribedFacade_ == nullptr) {
    subscribedFacade_ = facade;
    std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
    accountLoginPromptToken_ = facade->OnPromptUserAccountLoginTriggered().Subscribe([weak] {
      if (const auto self = weak.lock()) self->OpenSettings(SettingsOpenFrom::LandingWithEmail);
    });
    authCodePromptToken_ = facade->OnPromptAuthCodeTriggered().Subscribe([weak] {
      if (const auto self = weak.lock()) self->OpenSettings(SettingsOpenFrom::LandingWithFacebook);
    });
  }
  Log::Debug("[LoginController]::OnLoginViewCreated");
  if (const auto funnel = Funnel()) funnel->OnInteractive();
  // Comes after the subscriptions, so that a prompt raised by a sign-in started here finds its
  // listener.
  SetUpScreen();
}

void LoginController::OnViewUnloaded() {
  if (subscribedFacade_ != nullptr) {
    subscribedFacade_->OnPromptUserAccountLoginTriggered().Unsubscribe(accountLoginPromptToken_);
    subscribedFacade_->OnPromptAuthCodeTriggered().Unsubscribe(authCodePromptToken_);
    subscribedFacade_.reset();
  }
  // The view belongs to the base's loading cycle. Callbacks that arrive later test this pointer
  // before they touch the bar or the buttons.
  loginUiView_ = nullptr;
}

void LoginController::SetUpScreen() {
  const auto facade = Facade();
  // The first matching case wins: SSO offer, buttons after a logout, automatic sign-in, or
  // straight on for an account that has just signed in. The offer is skipped for such an account,
  // as it has already chosen how to sign in.
  if (!loggedInWithNewAccount_ && facade != nullptr && facade->ShouldShowSsoPopup()) {
    OpenSsoOffer();
    return;
  }
  // A stored logout stops the automatic sign-in, so the player has to pick a button. A completed
  // sign-in clears the flag.
  if (GetFlag(LoggedOutKey)) {
    if (loginUiView_ != nullptr) loginUiView_->ShowButtons();
    return;
  }
  if (const auto funnel = Funnel()) funnel->OnLoginStart("AutoLogin");
  if (!loggedInWithNewAccount_) {
    StartAutomaticSignIn();
    return;
  }
  // The flag counts for one pass: it is cleared first, so that the next opening signs in
  // automatically again. The account is signed in already, so the facade is not asked to do it a
  // second time.
  loggedInWithNewAccount_ = false;
  OnSignInSucceeded();
}

// --- Buttons and the handler's calls ------------------------------------------------------------

void LoginController::OnGuestLoginPressed() {
  Log::Info("[LoginController]::OnGuestLoginPressed");
  StartAnonymousSignIn();
  TriggerViewEvent(DirectoryPage::GuestLogin);
}

void LoginController::OnFeedbackPressed() {
  Log::Info("[LoginController]::OnFeedbackPressed");
  if (feedbackController_ != nullptr) feedbackController_->Open(true, DirectoryPage::LoginScreen, {}, {});
}

void LoginController::OnSignWithEmailPressed() {
  Log::Info("[LoginController]::OnSignWithEmailPressed");
  StartAuthenticationWithMethod(LoginAuthenticationMethod::VarloEmailUnverified);
  TriggerViewEvent(DirectoryPage::SignInWithEmail);
}

void LoginController::OnFacebookLoginPressed() {
  Log::Info("[LoginController]::OnFacebookLoginPressed");
  StartAuthenticationWithMethod(LoginAuthenticationMethod::Facebook);
  TriggerViewEvent(DirectoryPage::LoginWithFacebook);
}

void LoginController::OnSiwaPressed() {
  Log::Info("[LoginController]::OnSiwaPressed");
  StartAuthenticationWithMethod(LoginAuthenticationMethod::SignInWithApple);
  TriggerViewEvent(DirectoryPage::SignWithApple);
}

void LoginController::OnLogout(Action onOpenAction) { Open(std::move(onOpenAction)); }

void LoginController::OnLoginWithNewAccount(Action onOpenAction) {
  if (onOpenAction) {
    // Set before Open, because loading the view runs SetUpScreen, which reads the flag.
    loggedInWithNewAccount_ = true;
    Open(std::move(onOpenAction));
    return;
  }
  // Without a callback the screen is not opened again: the settings on top of it are closed and
  // the sign-in starts on the view that is there.
  CloseSettings();
  loggedInWithNewAccount_ = true;
  StartAutomaticSignIn();
}

void LoginController::OnReconnect() { Open(); }

// --- Sign-in --------------------------------------------------------------------------------------

void LoginController::StartAutomaticSignIn() {
  if (loginUiView_ != nullptr) {
    loginUiView_->HideButtons();
    loginUiView_->ProgressBar(kSignInProgress);
  }
  const auto facade = Facade();
  // A missing facade takes the failure path, which brings the buttons back; otherwise the bar
  // would stand at 10 with nothing running.
  if (facade == nullptr) {
    OnSignInFailed(VisAuthenticationResult(false));
    return;
  }
  AwaitSignIn(facade->LoginWithLastUsedAccountOrCreateNewAnonymous());
}

void LoginController::AwaitSignIn(const platform::Task<VisAuthenticationResult>& signIn) {
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)signIn.ContinueWith(
      [weak = core::WeakSelf(*this)](const platform::Task<VisAuthenticationResult>& task) {
        const auto self = weak.lock();
        if (self == nullptr) return;
        // ResultOf turns a faulted or cancelled task into an unsuccessful result, so the two
        // branches below cover each way the task can end.
        const VisAuthenticationResult result = ResultOf(task);
        if (result.IsSuccessful()) {
          self->OnSignInSucceeded();
        } else {
          self->OnSignInFailed(result);
        }
      });
}

void LoginController::StartAnonymousSignIn() {
  if (loginUiView_ != nullptr) {
    loginUiView_->HideButtons();
    loginUiView_->ProgressBar(kSignInProgress);
  }
  if (const auto funnel = Funnel()) funnel->OnLoginStart("Anonymous");
  const auto facade = Facade();
  if (facade == nullptr) {
    OnSignInFailed(VisAuthenticationResult(false));
    return;
  }
  AwaitSignIn(facade->LoginAnonymous());
}

void LoginController::OnSignInFailed(const VisAuthenticationResult& result) {
  ShowErrorPopup(Localized("landing_login_authentication_error"));
  if (loginUiView_ != nullptr) loginUiView_->ShowButtons();
  // Automatic and guest sign-ins both fail through here. They pass no method, so the crash
  // report's group ends in "AutoLogin" for either.
  RecordFailure(result, std::nullopt);
}

void LoginController::StartAuthenticationWithMethod(LoginAuthenticationMethod method) {
  const std::string name = MethodName(method);
  Log::Info("[LoginController]::StartAuthenticationWithMethod Method: {0}", name);
  // Covers the screen before the sign-in begins. If no result comes, the overlay's own time-out of
  // 30 seconds takes it down.
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay)
    overlay->Show(kLoadingTimeoutSeconds);
  if (const auto funnel = Funnel()) funnel->OnLoginStart(name);
  const auto facade = Facade();
  // One handler serves both the missing facade, which calls it directly, and the finished task. It
  // copies the method and its name because it can run long after this call has returned.
  auto onResult = [weak = core::WeakSelf(*this), method, name](const VisAuthenticationResult& result) {
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->HideOverlay();
    if (result.IsSuccessful()) {
      if (const auto funnel = self->Funnel()) funnel->OnVendorLogin(name, std::nullopt);
      const auto current = self->Facade();
      // An e-mail account that is not yet verified stops here: the settings screen stays open, the
      // logged-out flag keeps its value and no game login starts, although the funnel has already
      // counted the vendor login.
      if (method == LoginAuthenticationMethod::VarloEmailUnverified && current != nullptr &&
          !current->IsAccountVerified()) {
        return;  // the settings screen carries the e-mail flow on
      }
      self->CloseSettings();
      self->SetFlag(LoggedOutKey, false);
      self->StartGameLogin();
      return;
    }
    self->RecordFailure(result, method);
    // The player broke it off, so it is recorded but no error popup is shown.
    if (result.State == AuthenticationResultState::Cancelled) return;
    self->HideOverlay();
    self->ShowErrorPopup(result.ErrorMessage ? result.ErrorMessage->FormattedErrorMessage() : std::string());
  };
  if (facade == nullptr) {
    onResult(VisAuthenticationResult(false));
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade->LoginWithAuthMethod(method).ContinueWith(
      [onResult](const platform::Task<VisAuthenticationResult>& task) { onResult(ResultOf(task)); });
}

void LoginController::RecordFailure(const VisAuthenticationResult& result,
                                    std::optional<LoginAuthenticationMethod> method) const {
  // The vendor is the given method's name, else the services' list of methods, else "null".
  // Without a method, without that list and with an Error state that has no raw message, the
  // funnel gets "null" and "Error | null", and the crash reporter gets the group "VIS Login Error
  // - AutoLogin" with "Method: null | Message: Error | null".
  std::string vendor = method ? MethodName(*method) : std::string();
  if (vendor.empty() && services_->AuthMethods) vendor = services_->AuthMethods();
  if (vendor.empty()) vendor = "null";
  const std::string raw = result.ErrorMessage && !result.ErrorMessage->RawErrorMessage().empty()
                              ? result.ErrorMessage->RawErrorMessage()
                              : "null";
  const std::string errorText = StateName(result.State) + " | " + raw;
  if (const auto funnel = Funnel()) funnel->OnVendorLogin(vendor, errorText);
  // A cancelled sign-in stays in the funnel but is kept out of the crash reports, as it is a
  // choice and not an error.
  if (result.State == AuthenticationResultState::Cancelled || services_->CrashReporter == nullptr) return;
  const std::string group = "VIS Login Error - " + (method ? MethodName(*method) : std::string("AutoLogin"));
  services_->CrashReporter->Notify(group, "Method: " + vendor + " | Message: " + errorText);
}

void LoginController::OnSignInSucceeded() {
  SetFlag(LoggedOutKey, false);
  if (const auto funnel = Funnel())
    funnel->OnVendorLogin(services_->AuthMethods ? services_->AuthMethods() : "", std::nullopt);
  const auto facade = Facade();
  // An account secured by e-mail must be verified before the game login. The popup's first
  // callback signs in again, which comes back here and repeats this check; the second one goes on
  // as a guest. StartGameLogin is not called while the popup decides.
  if (facade != nullptr && facade->IsAccountSecuredByEmail() && !facade->IsAccountVerified()) {
    ControllerFactory* factory = ControllerFactory::Required("LoginController", "OnSignInSucceeded");
    if (factory == nullptr) return;
    std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
    auto popup = factory->CreateVerifyAccountPopupController(
        [weak] {
          if (const auto self = weak.lock()) self->StartAutomaticSignIn();
        },
        [weak] {
          if (const auto self = weak.lock()) self->PlayAsGuest();
        });
    OpenAsSub(popup);
    return;
  }
  StartGameLogin();
}

void LoginController::PlayAsGuest() {
  const auto facade = Facade();
  auto onLoggedOut = [weak = core::WeakSelf(*this)](bool loggedOut) {
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->HideOverlay();
    // The guest sign-in may start only after the current account has been left. When that fails,
    // the buttons return and the player chooses again.
    if (!loggedOut) {
      if (self->loginUiView_ != nullptr) self->loginUiView_->ShowButtons();
      return;
    }
    // The listener hears of the logout before the next sign-in starts, so that its handling does
    // not fall into the guest's session.
    if (auto* listener = self->Listener()) listener->OnLogout(true);
    self->StartAnonymousSignIn();
  };
  if (facade == nullptr) {
    onLoggedOut(false);
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade->Logout().ContinueWith([onLoggedOut](const platform::Task<bool>& task) {
    // The result is read only from a task that completed; a faulted or cancelled logout counts as
    // not logged out.
    onLoggedOut(task.IsCompletedSuccessfully() && task.Result());
  });
}

// --- Game login -----------------------------------------------------------------------------------

void LoginController::StartGameLogin() {
  if (loginUiView_ != nullptr) {
    loginUiView_->HideButtons();
    loginUiView_->ShowBar();
  }
  // Both callbacks hold the controller weakly. The controller owns the login command, which takes
  // the callbacks, so a strong pointer in them would keep the two alive through each other.
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  LoginCommand::OnResulted onResulted = [weak](bool success, bool reconnected, bool firstTime,
                                               const LoginInfo& info) {
    if (const auto self = weak.lock()) self->OnGameLoginResulted(success, reconnected, firstTime, info);
  };
  LoginCommand::OnLoginProgressed onProgress = [weak](int percent) {
    const auto self = weak.lock();
    if (self != nullptr && self->loginUiView_ != nullptr) self->loginUiView_->ProgressBar(percent);
  };
  // A supplied starter replaces the command entirely and must report through the same two
  // callbacks.
  if (screen_->StartGameLogin) {
    screen_->StartGameLogin(std::move(onResulted), std::move(onProgress));
    return;
  }
  // Kept in a member because the command works on after this call returns; a new login replaces
  // the previous command.
  loginCommand_ = std::make_shared<LoginCommand>(services_, std::move(onResulted), std::move(onProgress));
  loginCommand_->Execute();
}

void LoginController::OnGameLoginResulted(bool success, bool isReconnectedToTable, bool isFirstTimeUser,
                                          const LoginInfo& info) {
  if (!success) {
    if (loginUiView_ != nullptr) {
      loginUiView_->ShowButtons();
      loginUiView_->HideBar();
    }
    // Shows something only when the account's GDPR status explains the refusal; for other failures
    // the buttons simply come back.
    ShowAccountStatePopup();
    return;
  }
  // Both values are kept until the bar has filled, when OnLoginSliderProgressCompleted uses them
  // to choose the next screen.
  isReconnectedToTable_ = isReconnectedToTable;
  isFirstTimeUser_ = isFirstTimeUser;
  net::socket::GameService::Instance().OnLoggedIn();
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  auto onCompleted = [weak] {
    if (const auto self = weak.lock()) self->OnPostLoginStepsCompleted();
  };
  if (screen_->StartPostLoginSteps) {
    screen_->StartPostLoginSteps(isReconnectedToTable, std::move(onCompleted));
  } else {
    auto steps = std::make_shared<PostLoginStepsCommand>(services_, isReconnectedToTable);
    // The member keeps the command alive after this function returns. The local pointer is needed
    // as well: OnPostLoginStepsCompleted resets the member, and if the steps finish inside
    // Execute, that would otherwise destroy the command while it runs.
    postLoginSteps_ = steps;
    // Subscribed before Execute, or a command that completes at once would finish unheard and the
    // bar would not reach 100.
    steps->OnCompleted().Subscribe(std::move(onCompleted));
    steps->Execute();
  }
  if (services_->CrashReporter != nullptr && services_->UserData != nullptr) {
    // ForReports may give nothing, and then the crash reporter keeps the user data it has.
    if (const auto report = services_->UserData->UserData().ForReports())
      services_->CrashReporter->SetUserData(*report);
  }
  if (lobby_.freeSpin != nullptr) lobby_.freeSpin->SetFreeSpinInfo(info.FreeSpinInfo);
  if (lobby_.dailyBonus != nullptr) lobby_.dailyBonus->SetDailyBonusInfo(info.DailyBonusInfo);
  // An info without invitation data is passed on as nullopt, so the popup controller is told in
  // either case.
  if (invitePopupController_ != nullptr)
    invitePopupController_->SetInvitationPopupInfoAndEnqueueForOpen(
        InvitationPopupInfoOf(info.InvitationPopupInfo.get()));
  if (const auto funnel = Funnel()) funnel->OnSuccessfulLogin();
}

void LoginController::ShowAccountStatePopup() {
  const auto& gdpr = LegalServiceProviderOnServer::Instance().GdprInfo();
  // Without GDPR info there is no known account state to explain. Of the states, only Suspend and
  // Deleted lead to a popup; a suspended account gets one without a button text or action.
  if (!gdpr) return;
  if (gdpr->Status() == net::rest::GdprStatus::Suspend) {
    ShowBasicPopup(Localized("popup_account_suspended_title"), Localized("popup_account_suspended_body"),
                   std::nullopt, {});
    return;
  }
  if (gdpr->Status() != net::rest::GdprStatus::Deleted) return;
  auto show = [weak = core::WeakSelf(*this)](const std::optional<std::string>& url) {
    const auto self = weak.lock();
    if (self == nullptr) return;
    // The opener and the address are copied into the action, so that pressing the button does not
    // depend on this controller still being there.
    auto openUrl = [open = self->screen_->OpenUrl, url] {
      if (!url || url->empty()) return;
      if (open) {
        open(*url);
      } else {
        app::UrlUtils::OpenUrl(*url);
      }
    };
    self->ShowBasicPopup(self->Localized("popup_account_blocked_title"),
                         self->Localized("popup_account_blocked_body"),
                         self->Localized("popup_account_blocked_button_green"), std::move(openUrl));
  };
  const auto urls = screen_->LegalUrls ? screen_->LegalUrls() : nullptr;
  // The address is an extra: with no provider, or after a failed lookup, the blocked-account popup
  // is still shown and its button then opens nothing.
  if (urls == nullptr) {
    show(std::nullopt);
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)urls->GetUrl(LegalUrl::DeletedAccount)
      .ContinueWith([show](const platform::Task<std::optional<std::string>>& task) {
        show(task.IsCompletedSuccessfully() ? task.Result() : std::nullopt);
      });
}

void LoginController::OnPostLoginStepsCompleted() {
  // The finished steps are released first; a later login creates its own command.
  postLoginSteps_.reset();
  if (lobby_.welcomeEvent != nullptr) lobby_.welcomeEvent->Start();
  // Filling the bar is the last visible step here. The next screen is not opened from this method
  // but from OnLoginSliderProgressCompleted.
  if (loginUiView_ != nullptr) loginUiView_->ProgressBar(kCompletedProgress);
  if (screen_->SaveServerEnvironment) screen_->SaveServerEnvironment();
  if (const auto& tracker = ControllerServices::Instance().eventTracker) tracker->TriggerAppOpenEvent();
}

// --- Next screen --------------------------------------------------------------------------------

void LoginController::OnLoginSliderProgressCompleted() {
  auto& gameService = net::socket::GameService::Instance();
  const auto lobby = lobby_.lobby;
  if (lobby == nullptr) {
    // Checked before pausing: nothing would resume the game service, and a paused connection
    // misses its heartbeats until the server drops it and the client signs in all over again.
    Log::Error("[LoginController]::OnLoginSliderProgressCompleted: there is no lobby to open");
    return;
  }
  gameService.Pause();
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  // A table the player was reconnected to goes before the funnel variant, the tutorial and the
  // lobby, since a game may be running there. The login screen closes only in the callback, when
  // the transition covers it.
  if (isReconnectedToTable_) {
    lobby->OpenGame(isFirstTimeUser_, [weak] {
      const auto self = weak.lock();
      if (self == nullptr) return;
      if (const auto funnel = self->Funnel()) funnel->OnMainView();
      self->Close();
    });
    return;
  }
  if (game::factories::GameFunnelSelector::Instance().GetGameFunnelType() ==
      game::factories::GameFunnelType::VariantC) {
    StartDirectPractice();
    return;
  }
  // The order matters: the practice variant above is tested first, so a first install in that
  // variant goes to practice and does not get the tutorial.
  if (game::model::Constants::IsFirstInstall()) {
    if (const auto funnel = Funnel()) funnel->OnMainView();
    lobby->OnHowToPlayButtonPressed([weak] {
      if (const auto self = weak.lock()) self->Close();
    });
    // Resumed right after the tutorial has been asked for, without waiting for the transition,
    // unlike the lobby's path, which resumes once the lobby is open.
    gameService.Resume();
    return;
  }
  OpenLobbyThroughTileTransition();
}

void LoginController::OpenLobbyThroughTileTransition() {
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  // The steps are nested so that something covers the screen throughout: the transition opens, the
  // login screen closes behind it, the lobby opens, and only then does the transition close and
  // the game service resume.
  auto openLobby = [weak] {
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->Close();
    // The lobby needs no check here, because OnLoginSliderProgressCompleted returns early without
    // one and both ways into this method start there.
    self->lobby_.lobby->Open([weak] {
      const auto again = weak.lock();
      if (again == nullptr) return;
      if (const auto funnel = again->Funnel()) funnel->OnMainView();
      if (again->transitionController_ != nullptr) again->transitionController_->Close();
      net::socket::GameService::Instance().Resume();
    });
  };
  // Without a transition the same steps run at once, just uncovered.
  if (transitionController_ == nullptr) {
    openLobby();
    return;
  }
  transitionController_->Open(std::move(openLobby));
}

void LoginController::StartDirectPractice() {
  const auto* prefs = app::prefs::Prefs::Instance();
  // With this flag set the player goes to the lobby and not into a practice game. Missing
  // preferences count as a flag that is not set.
  if (prefs != nullptr && app::prefs::Prefs::Instance()->GetBool(PracticeGameShowWelcomeBonusKey, false)) {
    OpenLobbyThroughTileTransition();
    return;
  }
  ControllerFactory* factory = ControllerFactory::Required("LoginController", "StartDirectPractice");
  std::shared_ptr<app::controllers::ITransitionController> image =
      factory != nullptr ? factory->CreateImageTransitionController() : nullptr;
  // Both lobby settings are made before the transition opens, so they are in place when the
  // practice request goes out. The transition may be null here, when there is no factory.
  lobby_.lobby->SetChainTransition(image);
  lobby_.lobby->SetLeaveTableReason(game::model::LeaveTableReason::NewSimilarTable);
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  auto onCovered = [weak] {
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->Close([weak] {
      const auto again = weak.lock();
      if (again == nullptr) return;
      if (const auto funnel = again->Funnel()) funnel->OnMainView();
      auto& gameService = net::socket::GameService::Instance();
      // The service was paused when the bar filled, so it is resumed before the quick-play request
      // is sent through it. Both wait until the login screen has closed.
      gameService.Resume();
      gameService.SendRequest(net::protocol::QuickPlayRequest{});
    });
  };
  // The request must go out even when there is no image to cover the change, so the steps run
  // directly.
  if (image == nullptr) {
    onCovered();
    return;
  }
  image->Open(std::move(onCovered));
}

// --- Sub-controllers and popups -----------------------------------------------------------------

void LoginController::OpenAsSub(const std::shared_ptr<app::controllers::Controller>& controller) {
  if (controller == nullptr) return;
  controller->Open();
  // The controller is opened first and then reported to the base as a sub-controller of this
  // screen. A null controller is ignored, so callers may pass a factory's result unchecked.
  OnOpenedAsSub(*controller);
}

void LoginController::OpenSsoOffer() {
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  const auto facade = Facade();
  // The first callback signs in through SSO. The second runs SetUpScreen again, which asks the
  // facade anew whether to offer SSO and otherwise goes on to the buttons or the automatic
  // sign-in.
  auto offer = LoginControllerFactory::CreateSsoPrePromptPopupController(
      [weak] {
        if (const auto self = weak.lock())
          self->StartAuthenticationWithMethod(LoginAuthenticationMethod::VarloSso);
      },
      [weak] {
        if (const auto self = weak.lock()) self->SetUpScreen();
      },
      facade != nullptr ? facade->SsoTokenIdentifier() : std::nullopt,
      screen_->Preferences ? screen_->Preferences() : nullptr);
  OpenAsSub(offer);
}

void LoginController::OpenSettings(SettingsOpenFrom from) {
  const auto settings = lobby_.settings;
  if (settings == nullptr) {
    Log::Error("[LoginController]::OpenSettings: there is no settings screen");
    // The prompts that lead here can come during a vendor sign-in with the overlay up; since no
    // settings screen will open to take it down, it is hidden now.
    HideOverlay();
    return;
  }
  std::weak_ptr<LoginController> weak = core::WeakSelf(*this);
  // The overlay stays until the settings screen is open, so the login buttons are not exposed in
  // between.
  settings->Open(from, [weak] {
    if (const auto self = weak.lock()) self->HideOverlay();
  });
  // The settings interface does not derive from Controller, so an implementation that does is
  // found by a cast. One that does not is still opened, just not tracked as a sub-controller.
  if (auto* controller = dynamic_cast<app::controllers::Controller*>(settings.get()))
    OnOpenedAsSub(*controller);
}

void LoginController::CloseSettings() {
  if (lobby_.settings != nullptr && lobby_.settings->IsActive()) lobby_.settings->Close();
}

std::shared_ptr<app::controllers::BasicPopupController> LoginController::ShowBasicPopup(
    const std::string& title, const std::string& message, std::optional<std::string> button,
    Action onAction) {
  ControllerFactory* factory = ControllerFactory::Required("LoginController", "ShowBasicPopup");
  auto popup = factory != nullptr ? factory->CreateBasicPopupController() : nullptr;
  // Callers get null when no popup could be made and have to check it before adding handlers.
  if (popup == nullptr) return nullptr;
  std::weak_ptr<app::controllers::BasicPopupController> weakPopup = popup;
  popup->SetTitle(title);
  popup->SetMessage(message);
  popup->SetButtonText(std::move(button));
  // The popup stores this handler, so the handler refers to it weakly; a shared pointer would make
  // the popup keep itself alive.
  popup->SetOnClosed([weakPopup] {
    if (const auto shown = weakPopup.lock()) shown->Close();
  });
  popup->SetOnActionSelected(std::move(onAction));
  OpenAsSub(popup);
  return popup;
}

void LoginController::ShowErrorPopup(const std::string& message) {
  const auto popup =
      ShowBasicPopup(std::string(kErrorIcon) + Localized("landing_login_authentication_error_title"), message,
                     Localized("login_error_green_button_title"), {});
  if (popup == nullptr) return;
  // Set after creation because the action closes the popup itself and needs a pointer to it. It
  // replaces the empty action passed above, so the button closes the popup just as its close
  // handler does.
  popup->SetOnActionSelected([weakPopup = std::weak_ptr<app::controllers::BasicPopupController>(popup)] {
    if (const auto shown = weakPopup.lock()) shown->Close();
  });
}

}  // namespace kavrik::login
