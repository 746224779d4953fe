/*
 * Drives the settings screen: the account page with its audio switches and links, and the pages
 * that attach the current game account to a login. Button presses go to the login facade, which
 * answers by two routes: prompts subscribed to while the view is loaded, which bring up the next
 * page, and tasks, whose continuations report the outcome. The page on screen is recorded in
 * settingsViewPage_, which decides what the close button does, so it has to follow page changes.
 * Callbacks hold weak references and test the view pointer again, because the screen can be gone
 * when they run. The audio switches are copied in when the account page is set up and handed back
 * when the view unloads.
 */
#include "meta/settings/settings_controller.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/reporting/build_info.h"
#include "app/util/mail_validator.h"
#include "app/util/url_utils.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/util/weak_self.h"
#include "login/controllers/login_screen_services.h"
#include "login/legal/legal_service_provider.h"
#include "net/rest/environment.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerServices;
using app::controllers::DirectoryPage;
using login::AccountAttachState;
using login::LoginAuthenticationMethod;
using Log = core::Log<SettingsController>;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Gives an empty string when the result carries no message, as with the failure results made up
// for faulted tasks; the caller then shows an empty error text.
std::string FormattedMessage(const std::optional<login::AuthenticationErrorMessage>& message) {
  return message.has_value() ? message->FormattedErrorMessage() : std::string();
}

// Tells which page lies under the recover page when an account conflict comes up. These three
// methods start straight from the account page, so that one is hidden; for the e-mail method the
// enter-code page is hidden instead.
bool HidesAccountPageOnRecover(LoginAuthenticationMethod method) {
  return method == LoginAuthenticationMethod::VarloSso || method == LoginAuthenticationMethod::Facebook ||
         method == LoginAuthenticationMethod::SignInWithApple;
}

// A facade task's result; a faulted or cancelled task counts as the given failure.
template <typename Result>
Result ResultOr(const platform::Task<Result>& task, Result failure) {
  if (task.IsCompletedSuccessfully()) return task.Result();
  // The continuations here are the last place that sees the task, so a fault is marked as observed
  // at this point. A cancelled task has no exception to mark and goes straight to the failure
  // value.
  if (task.IsFaulted()) task.MarkExceptionObserved();
  return failure;
}

}  // namespace

// Version "1.2.3" with build number "45" gives "v1.2.3 (45)".
std::string SettingsVersionLine(const std::string& version, const std::string& buildNumber) {
  return "v" + version + " (" + buildNumber + ")";
}

std::string SettingsDisplayName(const login::AccountDetails& account, const std::string& fallback) {
  if (account.IsAnonymous() || !account.UserAccount().has_value()) return fallback;
  const kit::identity::UserAccount& user = *account.UserAccount();
  if (user.Name.has_value() && !user.Name->empty()) return *user.Name;
  if (user.Email.has_value() && user.Email->Id.has_value() && !user.Email->Id->empty())
    return *user.Email->Id;
  return fallback;
}

// A null services argument is replaced by a default-constructed set, so services_ can be
// dereferenced without a check. Its individual entries may still be empty, which is why each use
// tests the entry before calling it.
SettingsController::SettingsController(
    app::controllers::IControllerListener* listener,
    std::shared_ptr<app::controllers::IFeedbackController> feedbackController,
    std::shared_ptr<const SettingsServices> services)
    : Controller(listener),
      services_(services != nullptr ? std::move(services) : std::make_shared<const SettingsServices>()),
      feedbackController_(std::move(feedbackController)) {}

// Asks the provider again on each call and may return null, so callers have to check. Steps that
// must reach the same object twice keep their own pointer, as Subscribe does.
std::shared_ptr<login::IVisAuthenticationService> SettingsController::Facade() const {
  return services_->Authentication ? services_->Authentication() : nullptr;
}

// --- Opening and lifecycle ----------------------------------------------------------------------

void SettingsController::Open(SettingsOpenFrom from, app::controllers::Action onOpened) {
  // Has to be stored before the base class opens: loading the view leads to ShowFirstPage, which
  // chooses the page by this value.
  settingsOpenFrom_ = from;
  Controller::Open(std::move(onOpened));
}

void SettingsController::LoadView() {
  RequestView<ISettingsUiView>(app::views::UiViewOperation::CreateSettingsUiView,
                               [this](ISettingsUiView& view) {
                                 // The pointer is set first because ShowFirstPage uses it without
                                 // a null check.
                                 settingsUiView_ = &view;
                                 ShowFirstPage();
                               });
}

// Shows the page that matches the place the screen was opened from and records it in
// settingsViewPage_. The two must change together: with a stale value OnClosePressed would run the
// close steps of another page.
void SettingsController::ShowFirstPage() {
  switch (settingsOpenFrom_) {
    case SettingsOpenFrom::Lobby:
      settingsUiView_->ShowAccountView();
      settingsViewPage_ = SettingsViewPage::AccountView;
      break;
    case SettingsOpenFrom::LandingWithEmail:
    case SettingsOpenFrom::LandingWithApple:
      settingsUiView_->ShowSignInView(false, {});
      settingsViewPage_ = SettingsViewPage::SignInView;
      break;
    case SettingsOpenFrom::LandingWithFacebook: {
      const auto facade = Facade();
      // The code page names the address or account the code belongs to. Without a facade the field
      // is filled with an empty string.
      settingsUiView_->SetEnterCodeFields(facade != nullptr ? facade->AuthCodeIdentifier() : std::string());
      settingsUiView_->ShowEnterCodeView(false, {});
      settingsViewPage_ = SettingsViewPage::EnterCodeView;
      break;
    }
    // No page is put up for this origin and settingsViewPage_ keeps the value it had.
    case SettingsOpenFrom::LandingWithSiwa: break;
  }
}

void SettingsController::OnViewLoaded() {
  Subscribe();
  SetupView();
}

// The audio switches are saved from the controller's own fields, so this does not depend on the
// view. Clearing the pointer makes later callbacks that still find the controller alive stop at
// their null checks.
void SettingsController::OnViewUnloaded() {
  Unsubscribe();
  OnSaveUserSettings();
  settingsUiView_ = nullptr;
}

void SettingsController::Subscribe() {
  // Dropping the old subscriptions first makes a repeated call harmless; otherwise one prompt
  // would be handled twice.
  Unsubscribe();
  // The facade is remembered because Facade() could hand out a different object later, and the
  // tokens below belong to the one subscribed to.
  subscribedFacade_ = Facade();
  if (subscribedFacade_ == nullptr) return;
  // The events may outlive this controller, so the handlers hold a weak reference: they neither
  // keep the screen alive nor call into a destroyed one.
  const auto weak = core::WeakSelf(*this);
  promptLogin_ = subscribedFacade_->OnPromptUserAccountLoginTriggered().Subscribe([weak] {
    if (const auto self = weak.lock()) self->OnPromptUserAccountLogin();
  });
  promptCode_ = subscribedFacade_->OnPromptAuthCodeTriggered().Subscribe([weak] {
    if (const auto self = weak.lock()) self->OnPromptAuthCode();
  });
  confirmEmail_ = subscribedFacade_->OnConfirmEmailTriggered().Subscribe(
      [weak](std::shared_ptr<login::ConfirmEmailFlowBase> flow, const std::string& email) {
        if (const auto self = weak.lock()) self->OnConfirmEmail(std::move(flow), email);
      });
  linkSent_ =
      subscribedFacade_->OnVerificationLinkSentTriggered().Subscribe([weak](const std::string& email) {
        if (const auto self = weak.lock()) self->OnVerificationLinkSent(email);
      });
}

void SettingsController::Unsubscribe() {
  if (subscribedFacade_ == nullptr) return;
  subscribedFacade_->OnPromptUserAccountLoginTriggered().Unsubscribe(promptLogin_);
  subscribedFacade_->OnPromptAuthCodeTriggered().Unsubscribe(promptCode_);
  subscribedFacade_->OnConfirmEmailTriggered().Unsubscribe(confirmEmail_);
  subscribedFacade_->OnVerificationLinkSentTriggered().Unsubscribe(linkSent_);
  // Clearing the pointer marks the tokens as spent, so a second Unsubscribe returns at its first
  // line.
  subscribedFacade_ = nullptr;
}

// --- Setting up the view ------------------------------------------------------------------------

void SettingsController::SetupView() {
  // The account page is filled in for an opening from the lobby and skipped otherwise.
  // OnLoginError relies on this: it calls here after any failed attach, and outside the lobby the
  // call does nothing.
  if (settingsUiView_ == nullptr || settingsOpenFrom_ != SettingsOpenFrom::Lobby) return;
  const std::optional<login::AccountDetails> account =
      services_->Account ? services_->Account() : std::nullopt;
  // Without account details the method stops here, before the version line and the audio switches.
  // The switches are then not read, so unloading the view has nothing new to save.
  if (!account.has_value()) return;
  const bool anonymous = account->IsAnonymous();
  Log::Info("[SettingsController]::SetupView IsAnonymous: {0}", BoolText(anonymous));
  if (anonymous) {
    const auto facebook = services_->Facebook ? services_->Facebook() : nullptr;
    const bool accountHasFacebook =
        account->UserAccount().has_value() && account->UserAccount()->Facebook.has_value();
    // A Facebook session the anonymous account does not contain is ended, for example one left
    // from an attach that did not go through. This comes before the button lines because the
    // Facebook button is shown according to IsLoggedIn, which is read again after the logout.
    if (facebook != nullptr && facebook->IsLoggedIn() && !accountHasFacebook) facebook->Logout();
    settingsUiView_->ShowEmailLoginButton(true);
    // A missing Facebook service counts as not logged in, so the button is shown in that case too.
    settingsUiView_->ShowFacebookLoginButton(facebook == nullptr || !facebook->IsLoggedIn());
    settingsUiView_->ShowSiwaButton(login::VisConstants::ShowSiwa());
    const auto facade = Facade();
    // The single sign-on entry is filled in when a token is present; a token without an identifier
    // gives an empty name.
    if (facade != nullptr && facade->HasSsoToken())
      settingsUiView_->SetSso(facade->SsoTokenIdentifier().value_or(""));
  } else {
    settingsUiView_->ShowLogoutButton(true);
    settingsUiView_->SetIdentifier(SettingsDisplayName(*account, userDisplayName_));
  }
  settingsUiView_->SetVersion(
      SettingsVersionLine(app::reporting::BuildInfo::Version(), app::reporting::BuildInfo::BuildNumber()));
  SetUpSettingsViews();
}

// Copies the stored switches into this controller and sets audioSettingsHeld_, which permits the
// save on unload. Each call overwrites the copies with the audio manager's current state.
void SettingsController::SetUpSettingsViews() {
  const auto& audio = app::audio::AudioManager::Instance();
  isMusicActive_ = audio.IsMusicOn();
  isSoundActive_ = audio.IsSoundOn();
  audioSettingsHeld_ = true;
  settingsUiView_->SetMusicButton(isMusicActive_);
  settingsUiView_->SetSoundButton(isSoundActive_);
  Log::Debug("[SettingsController]::SetUpSettingsViews: IsMusicActive={0} IsSoundActive={1}",
             BoolText(isMusicActive_), BoolText(isSoundActive_));
}

void SettingsController::OnSaveUserSettings() {
  // Switches never read in this opening (the screen came from the login page) are not the
  // player's choice: saving them would overwrite the stored ones.
  if (!audioSettingsHeld_) return;
  // Cleared before saving, so one reading of the switches leads to at most one save; a further
  // call returns until SetUpSettingsViews has read them again.
  audioSettingsHeld_ = false;
  app::audio::AudioManager::Instance().SetSettings(isSoundActive_, false, isMusicActive_);
  Log::Debug("[SettingsController]::OnSaveUserSettings: IsMusicActive={0} IsSoundActive={1}",
             BoolText(isMusicActive_), BoolText(isSoundActive_));
}

// Only stores the figures. They reach the view later, in OnPromptRecover, where the current
// account is shown against the recovered one, so they must be set before a conflict comes up to be
// of use.
void SettingsController::SetCurrentAccountPlayerSummary(std::int64_t chips, int level) {
  currentChips_ = chips;
  currentLevel_ = level;
}

// The change is heard at once through the audio manager, and the same flag is handed over again by
// OnSaveUserSettings when the view unloads. The flag and the audio follow the press even when
// there is no view to redraw.
void SettingsController::OnPressedMusicButton() {
  isMusicActive_ = !isMusicActive_;
  if (settingsUiView_ != nullptr) settingsUiView_->SetMusicButton(isMusicActive_);
  auto& audio = app::audio::AudioManager::Instance();
  audio.SetMusicOn(isMusicActive_);
  if (isMusicActive_) {
    audio.PlayMusic(app::audio::SoundType::LobbyBackground);
  } else {
    // Turning the music off fades it out over kMusicFadeSeconds instead of cutting it.
    audio.StopMusic(false, kMusicFadeSeconds);
  }
}

void SettingsController::OnPressedSoundButton() {
  isSoundActive_ = !isSoundActive_;
  if (settingsUiView_ != nullptr) settingsUiView_->SetSoundButton(isSoundActive_);
  app::audio::AudioManager::Instance().SetSoundOn(isSoundActive_);
}

// --- Closing ------------------------------------------------------------------------------------

void SettingsController::OnClosePressed() {
  // Closing means something different on each page: the login pages must first tell the facade or
  // its flow that the player gave up, or that flow would go on waiting. Pages without such a step,
  // among them the account, account detail and recover pages, fall to the default and close the
  // screen.
  switch (settingsViewPage_) {
    case SettingsViewPage::SignInView: OnCloseSignInPressed(); return;
    case SettingsViewPage::EnterCodeView:
      if (const auto facade = Facade()) facade->CancelAuthCode();
      Close();
      return;
    // Closing the confirm page counts as answering no, so the player returns to the sign-in page
    // and the screen stays open.
    case SettingsViewPage::ConfirmEmailView: OnConfirmCreateResult(false); return;
    case SettingsViewPage::VerifyEmailView: OnCloseVerifyPressed(); return;
    default: Close(); return;
  }
}

// --- Linking an account -------------------------------------------------------------------------

void SettingsController::OnSignInWithEmailPressed() {
  Log::Info("[SettingsController]::OnSignInWithEmailButtonPressed");
  ExecuteAttachAction(LoginAuthenticationMethod::VarloEmailUnverified);
  TrackView(DirectoryPage::SignInWithEmail);
}

void SettingsController::OnLoginWithFacebookPressed() {
  Log::Info("[SettingsController]::OnLoginWithFacebookPressed");
  ExecuteAttachAction(LoginAuthenticationMethod::Facebook);
  TrackView(DirectoryPage::LoginWithFacebook);
}

void SettingsController::OnSignWithApplePressed() {
  Log::Info("[SettingsController]::OnSignWithApplePressed");
  ExecuteAttachAction(LoginAuthenticationMethod::SignInWithApple);
  TrackView(DirectoryPage::SignWithApple);
}

void SettingsController::OnSSOLoginPressed() {
  Log::Info("[SettingsController]::OnSSOLoginPressed");
  ExecuteAttachAction(LoginAuthenticationMethod::VarloSso);
  TrackView(DirectoryPage::SSOLogin);
}

// Common path of the four login buttons. The facade gets two callbacks for an account conflict,
// one delivering the other account's summary and one asking which account to keep, and the final
// state goes to OnAttachResult. The overlay raised here comes down in OnAttachResult, or earlier
// when a prompt needs the player's input.
void SettingsController::ExecuteAttachAction(LoginAuthenticationMethod method) {
  ShowLoading();
  // Set before the facade is called, because the callbacks and the prompts read it to decide which
  // page to hide and which recover fields to fill.
  authMethod_ = method;
  const auto facade = Facade();
  if (facade == nullptr) {
    Log::Error("[SettingsController]::ExecuteAttachAction: there is no login facade");
    HideLoading();
    return;
  }
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade
      ->AttachAccount(
          method,
          [weak](const std::shared_ptr<net::rest::FetchPlayerSummaryResponse>& response) {
            if (const auto self = weak.lock()) self->OnFetchPlayerSummary(response);
          },
          [weak](std::shared_ptr<platform::TaskCompletionSource<bool>> choice,
                 const std::string& /*playerId*/, const std::string& email) {
            if (const auto self = weak.lock()) {
              self->OnPromptRecover(std::move(choice), email);
            } else if (choice != nullptr) {
              choice->TrySetResult(false);  // no screen to ask on: keep the current account
            }
          })
      .ContinueWith([weak, method](const AttachTask& task) {
        // A faulted or cancelled attach is turned into ErrorLogin without a message, so it takes
        // the same route as a reported failure: popup, account page set up again, crash notice.
        const auto result =
            ResultOr(task, login::VisAccountAttachResult(AccountAttachState::ErrorLogin, std::nullopt));
        if (const auto self = weak.lock()) {
          self->OnAttachResult(method, result);
        } else if (const auto& overlay = ControllerServices::Instance().loadingOverlay) {
          // The overlay is shared by the screens and not owned by this one, so it is taken down
          // even when the controller is gone; otherwise it would stay up over whatever is shown
          // next.
          overlay->Hide();
        }
      });
}

// Ends the attach started by ExecuteAttachAction. The overlay goes first, whatever the state, so
// that a popup or the next page is not covered by it.
void SettingsController::OnAttachResult(LoginAuthenticationMethod method,
                                        const login::VisAccountAttachResult& result) {
  HideLoading();
  switch (result.State) {
    case AccountAttachState::SuccessAttach: {
      Log::Info("[SettingsController]::OnSuccessLoginAttach -> {0}", login::MethodName(method));
      const auto facade = Facade();
      // An account attached by e-mail may not be verified yet, and then the login with it waits:
      // the verify page started by OnVerificationLinkSent completes it through its continue or
      // close button. With this method a missing facade counts as not verified. Facebook, Apple
      // and single sign-on go on at once.
      const bool waitsForVerification = method == LoginAuthenticationMethod::VarloEmailUnverified &&
                                        (facade == nullptr || !facade->IsAccountVerified());
      if (!waitsForVerification) LoginWithNewAccount();
      return;
    }
    case AccountAttachState::LoginWithRecoveredAccount: LoginWithNewAccount(); return;
    case AccountAttachState::LoginErrorWithRecoveredAccount: {
      // The flow is cancelled before the popup appears, so no half-finished login remains behind
      // the error message.
      if (const auto facade = Facade()) facade->CancelLoginFlow();
      const std::string text = Localized("login_recover_account_error");
      ShowErrorPopup(text);
      NotifyCrash("VIS Attach Conflict Error", text);
      return;
    }
    case AccountAttachState::KeepPlayingCurrentAccount:
      Log::Info("[SettingsController]::OnKeepPlayingCurrentAccount");
      // Keeping the current account is reported with the same listener call that follows a
      // completed logout, not with OnLoginWithNewAccount.
      if (Listener() != nullptr) Listener()->OnLogout(false);
      return;
    case AccountAttachState::ErrorLogin: OnLoginError(method, FormattedMessage(result.ErrorMessage)); return;
    // The player backed out, so nothing is reported; removing the overlay above was all that was
    // left to do.
    case AccountAttachState::CancelLogin: return;
  }
}

void SettingsController::OnLoginError(LoginAuthenticationMethod method, const std::string& message) {
  Log::Info("[SettingsController]::OnLoginError -> {0}", message);
  ShowErrorPopup(message);
  // Brings the account page's buttons back in line with the account after the failure, including
  // the removal of a Facebook session the account does not contain.
  SetupView();
  NotifyCrash("VIS Attach Error - " + login::MethodName(method), message);
}

void SettingsController::LoginWithNewAccount() {
  // The flag is true when the screen was opened from outside the lobby and false when it was
  // opened from the lobby.
  if (Listener() != nullptr) Listener()->OnLoginWithNewAccount(settingsOpenFrom_ != SettingsOpenFrom::Lobby);
}

// Receives the summary of the other account in a conflict and puts its chips and level on the
// recover page. A missing response and a refused one are handled alike: logged, shown as one
// localized text and reported. None of these paths answers the conflict; that is left to
// OnPromptRecover and the player's choice.
void SettingsController::OnFetchPlayerSummary(
    const std::shared_ptr<net::rest::FetchPlayerSummaryResponse>& response) {
  // An answer that arrives after the screen has closed is dropped without a popup. While the view
  // is still loading, errors are reported all the same, and the success path stops at its own view
  // check.
  if (!ViewLoaded() && !ViewLoading()) return;
  const std::string errorText = Localized("fetch_player_summary_error");
  if (response == nullptr) {
    const std::string line =
        "[SettingsController]::OnFetchPlayerSummary: FetchPlayerSummaryResponse is null!";
    Log::Error(line);
    ShowErrorPopup(errorText);
    NotifyCrash("Fetch Player Summary Error", line);
    return;
  }
  if (!response->Success()) {
    const auto& error = response->Error();
    // With code 12 and message "x" the line ends in "Error Code: 12, Message: x". When the
    // response carries no error object, both places stay empty.
    const std::string line =
        "[SettingsController]::OnFetchPlayerSummary Error Code: " +
        (error.has_value() ? std::to_string(error->Code()) : std::string()) +
        ", Message: " + (error.has_value() ? error->Message().value_or("") : std::string());
    Log::Error(line);
    ShowErrorPopup(errorText);
    NotifyCrash("Fetch Player Summary Error", line);
    return;
  }
  if (settingsUiView_ == nullptr) return;
  const std::string name = response->name.value_or("");
  // A Facebook account is identified to the player by its name. For the other methods the name is
  // ignored and the page keeps the address set by OnPromptRecover.
  if (!name.empty() && authMethod_ == LoginAuthenticationMethod::Facebook) {
    // The other account's name stays out of the log.
    Log::Info("[SettingsController]::OnFetchPlayerSummary SetRecoverAccountFields: Name: {0} AuthMethod: {1}",
              core::logging::SecretMasker::kMask, login::MethodName(authMethod_));
    settingsUiView_->SetRecoverAccountFields(name, LoginAuthenticationMethod::Facebook);
  }
  settingsUiView_->SetRecoveredAccountPlayerSummary(response->chips, response->level);
}

// Puts the choice between the two accounts to the player. The attach goes on once the choice has
// its result, so every way out of here must lead to AnswerConflict: at once with no when the view
// is gone, or later through the keep or recover button.
void SettingsController::OnPromptRecover(std::shared_ptr<platform::TaskCompletionSource<bool>> choice,
                                         const std::string& email) {
  // Stored before the view check, because AnswerConflict works on this member; set later, the
  // refusal below would not reach this conflict.
  conflictChoice_ = std::move(choice);
  // The other account's address stays out of the log.
  Log::Info("[SettingsController]::OnPromptRecover SetRecoverAccountFields: {0}",
            core::logging::SecretMasker::kMask);
  if (settingsUiView_ == nullptr) {
    Log::Warn("[SettingsController]::OnPromptRecover: the screen is gone, the current account stays");
    AnswerConflict(false);
    return;
  }
  settingsUiView_->SetRecoverAccountFields(email, authMethod_);
  const auto weak = core::WeakSelf(*this);
  // The page underneath is hidden in the callback, when the recover page is already in place, so
  // no gap shows between the two.
  settingsUiView_->ShowRecoverAccountView(true, [weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->settingsUiView_ == nullptr) return;
    ISettingsUiView& view = *self->settingsUiView_;
    view.SetCurrentAccountPlayerSummary(self->currentChips_, self->currentLevel_);
    // After Facebook, Apple or single sign-on the attach overlay can still be up at this point and
    // would block the two buttons, so it is taken down together with the account page. For e-mail,
    // OnPromptAuthCode had already removed it before the code page, and that page is the one to
    // hide.
    if (HidesAccountPageOnRecover(self->authMethod_)) {
      self->HideLoading();
      view.HideAccountView();
    } else {
      view.HideEnterCodeView(false, {});
    }
    self->settingsViewPage_ = SettingsViewPage::RecoverAccountView;
  });
}

void SettingsController::OnKeepPlayingPressed() {
  Log::Info("[SettingsController]::OnKeepPlayingPressed");
  // The overlay goes up before the answer, since the answer may let the attach finish at once and
  // OnAttachResult takes the overlay down. In the other order it could be raised after the last
  // step that removes it.
  ShowLoading();
  AnswerConflict(false);
}

void SettingsController::OnRecoverAccountPressed() {
  Log::Info("[SettingsController]::OnRecoverAccountPressed");
  ShowLoading();
  AnswerConflict(true);
}

void SettingsController::AnswerConflict(bool recover) {
  // TrySetResult lets the first answer stand, so a second press on either button changes nothing.
  // Without a pending conflict the call does nothing.
  if (conflictChoice_ != nullptr) conflictChoice_->TrySetResult(recover);
}

// --- Prompts of the facade ----------------------------------------------------------------------

void SettingsController::OnPromptUserAccountLogin() {
  // The flow now waits for the player to type, so the overlay raised by ExecuteAttachAction has to
  // go.
  HideLoading();
  if (settingsUiView_ == nullptr) return;
  const bool fromLobby = settingsOpenFrom_ == SettingsOpenFrom::Lobby;
  // Shown without a slide the page reports no end, so the page is named at once then.
  if (!fromLobby) settingsViewPage_ = SettingsViewPage::SignInView;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->ShowSignInView(fromLobby, [weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->settingsUiView_ == nullptr) return;
    self->settingsViewPage_ = SettingsViewPage::SignInView;
    // Opened from the lobby, the sign-in page slides over the account page, which is hidden once
    // it is covered. From the other origins there is no account page below.
    if (self->settingsOpenFrom_ == SettingsOpenFrom::Lobby) self->settingsUiView_->HideAccountView();
  });
}

void SettingsController::OnPromptAuthCode() {
  HideLoading();
  if (settingsUiView_ == nullptr) return;
  const auto facade = Facade();
  settingsUiView_->SetEnterCodeFields(facade != nullptr ? facade->AuthCodeIdentifier() : std::string());
  // Recorded before the page has finished appearing, so closing during the slide already cancels
  // the code through the facade.
  settingsViewPage_ = SettingsViewPage::EnterCodeView;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->ShowEnterCodeView(true, [weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->settingsUiView_ == nullptr) return;
    // With Facebook the code is asked for after the recover page; with the other methods it
    // follows the sign-up page. The one that led here is hidden without a slide, as the code page
    // already covers it.
    if (self->authMethod_ == LoginAuthenticationMethod::Facebook) {
      self->settingsUiView_->HideRecoverAccountView(false, {});
    } else {
      self->settingsUiView_->HideSignUpView(false, {});
    }
    // A new address reaches the code through the confirm page, which must not stay over it.
    self->settingsUiView_->HideConfirmEmailView(false, {});
  });
}

// Asks the player to confirm creating an account for this address. The flow is kept because the
// answer is given later, in OnConfirmCreateResult; a newer flow replaces an older one.
void SettingsController::OnConfirmEmail(std::shared_ptr<login::ConfirmEmailFlowBase> flow,
                                        const std::string& email) {
  confirmEmailFlowBase_ = std::move(flow);
  HideLoading();
  if (settingsUiView_ == nullptr) return;
  settingsUiView_->SetConfirmEmail(email);
  settingsViewPage_ = SettingsViewPage::ConfirmEmailView;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->ShowConfirmEmailView(true, [weak] {
    const auto self = weak.lock();
    if (self != nullptr && self->settingsUiView_ != nullptr) self->settingsUiView_->HideSignUpView(false, {});
  });
}

// Shows the verify page over the confirm page. This is where an e-mail attach pauses:
// OnAttachResult does not log in an unverified account, and leaving this page does it instead.
void SettingsController::OnVerificationLinkSent(const std::string& email) {
  HideLoading();
  if (settingsUiView_ == nullptr) return;
  settingsUiView_->SetVerifyEmail(email);
  settingsViewPage_ = SettingsViewPage::VerifyEmailView;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->ShowVerifyEmailView(true, [weak] {
    const auto self = weak.lock();
    if (self != nullptr && self->settingsUiView_ != nullptr)
      self->settingsUiView_->HideConfirmEmailView(false, {});
  });
}

// --- E-mail sign-in and code pages --------------------------------------------------------------

void SettingsController::OnContinueSignUpPressed(const std::string& email) {
  Log::Info("[SettingsController]::OnContinueSignUpPressed");
  // A malformed address is rejected here with a text on the page, before the overlay is raised and
  // before the facade is asked.
  if (!app::MailValidator::EmailValid(email)) {
    if (settingsUiView_ != nullptr)
      settingsUiView_->SetSignUpError(Localized("submit_invalid_email_address"));
    return;
  }
  const auto facade = Facade();
  if (facade == nullptr) return;
  ShowLoading();
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade->SubmitEmail(email).ContinueWith(
      [weak](const platform::Task<login::VisAuthenticationResult>& task) {
        const auto result = ResultOr(task, login::VisAuthenticationResult(false));
        const auto self = weak.lock();
        if (self == nullptr) return;
        self->HideLoading();
        // Only an error is handled here. For the other states the pages are changed by the
        // facade's prompts, so touching them here would interfere with the page a prompt has put
        // up.
        if (result.State != login::AuthenticationResultState::Error || self->settingsUiView_ == nullptr)
          return;
        self->settingsUiView_->SetSignUpError(FormattedMessage(result.ErrorMessage));
        // The error may arrive while the confirm page is showing. The text is set first, then the
        // confirm page slides away and the sign-in page appears with the error already on it.
        self->settingsUiView_->HideConfirmEmailView(true, [weak] {
          const auto inner = weak.lock();
          if (inner == nullptr || inner->settingsUiView_ == nullptr) return;
          inner->settingsUiView_->ShowSignInView(false, {});
          inner->settingsViewPage_ = SettingsViewPage::SignInView;
        });
      });
}

// Gives up the login flow and goes back to where the player came from: the lobby's account page is
// shown again, while from the landing page there is nothing to return to and the screen closes.
void SettingsController::OnCloseSignInPressed() {
  Log::Info("[SettingsController]::OnCloseSignUpPressed");
  if (const auto facade = Facade()) facade->CancelLoginFlow();
  if (settingsOpenFrom_ != SettingsOpenFrom::Lobby) {
    Close();
    return;
  }
  if (settingsUiView_ == nullptr) return;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->HideSignUpView(true, [weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->settingsUiView_ == nullptr) return;
    self->settingsUiView_->ShowAccountView();
    self->settingsViewPage_ = SettingsViewPage::AccountView;
  });
}

// Sends the code to the facade. A wrong code leaves the page open with the error on it for another
// try; on success nothing happens here, because the attach that asked for the code reports its own
// end to OnAttachResult.
void SettingsController::OnDoneVerifyPressed(const std::string& code) {
  Log::Info("[SettingsController]::OnDoneVerifyPressed");  // never the code itself
  const auto facade = Facade();
  if (facade == nullptr) return;
  ShowLoading();
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade->SubmitCode(code).ContinueWith(
      [weak](const platform::Task<login::VisAuthenticationResult>& task) {
        const auto result = ResultOr(task, login::VisAuthenticationResult(false));
        const auto self = weak.lock();
        if (self == nullptr) return;
        self->HideLoading();
        if (!result.IsSuccessful() && self->settingsUiView_ != nullptr)
          self->settingsUiView_->SetEnterCodeError(FormattedMessage(result.ErrorMessage));
      });
}

void SettingsController::OnResendVerifyCodeButtonPressed() {
  Log::Info("[SettingsController]::OnResendVerifyCodeButtonPressed");
  const auto facade = Facade();
  if (facade == nullptr) return;
  ShowLoading();
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade->ResendAuthCode().ContinueWith([weak](const platform::Task<void>& task) {
    // The task has no value, so ResultOr does not apply and the fault is marked here. Success and
    // failure look the same to the player: the overlay goes away and the code page stays.
    if (task.IsFaulted()) task.MarkExceptionObserved();
    if (const auto self = weak.lock()) {
      self->HideLoading();
    } else if (const auto& overlay = ControllerServices::Instance().loadingOverlay) {
      overlay->Hide();
    }
  });
}

// The overlay goes up before the flow hears the answer: the flow may prompt for the code at once,
// and that prompt takes the overlay down; put up after it, nothing would take it down.
void SettingsController::OnConfirmCreateResult(bool confirmed) {
  if (confirmed) {
    ShowLoading();
    if (confirmEmailFlowBase_ != nullptr) confirmEmailFlowBase_->SetConfirmResult(true);
    return;
  }
  // Refusing takes the opposite order: the flow hears the answer first and the overlay is removed
  // afterwards, so none remains over the sign-in page that follows.
  if (confirmEmailFlowBase_ != nullptr) confirmEmailFlowBase_->SetConfirmResult(false);
  HideLoading();
  if (settingsUiView_ == nullptr) return;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->HideConfirmEmailView(true, [weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->settingsUiView_ == nullptr) return;
    self->settingsUiView_->ShowSignInView(false, {});
    self->settingsViewPage_ = SettingsViewPage::SignInView;
  });
}

// Leaves the verify page. From the lobby the listener gets a logout call, from the landing page a
// login with the new account.
void SettingsController::OnVerifyEmailContinuePressed() {
  if (Listener() == nullptr) return;
  if (settingsOpenFrom_ == SettingsOpenFrom::Lobby) {
    Listener()->OnLogout(false);
  } else {
    Listener()->OnLoginWithNewAccount(true);
  }
}

void SettingsController::OnVerifyEmailClosePressed() {
  Log::Info("[SettingsController]::OnVerifyEmailClosePressed");
  OnVerifyEmailContinuePressed();
}

// Reached from the close button through OnClosePressed. Unlike the continue button, it reports a
// login with the new account from the lobby too, with the flag false there.
void SettingsController::OnCloseVerifyPressed() {
  Log::Info("[SettingsController]::OnCloseVerifyPressed");
  LoginWithNewAccount();
}

// --- Account page -------------------------------------------------------------------------------

void SettingsController::OnAccountInfoPressed() {
  Log::Info("[SettingsController]::OnAccountInfoPressed");
  if (settingsUiView_ == nullptr) return;
  const std::optional<login::AccountDetails> account =
      services_->Account ? services_->Account() : std::nullopt;
  // An account without a game account leaves the player id field as it is; the page still opens.
  if (account.has_value() && account->GameAccount().has_value())
    settingsUiView_->SetPlayerVid(account->GameAccount()->PlayerId.ToVid().ToString());
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->ShowAccountDetailView(true, [weak] {
    const auto self = weak.lock();
    if (self != nullptr && self->settingsUiView_ != nullptr) self->settingsUiView_->HideAccountView();
  });
  settingsViewPage_ = SettingsViewPage::AccountDetailView;
  TrackView(DirectoryPage::AccountInfo);
  const auto urls = services_->LegalUrls ? services_->LegalUrls() : nullptr;
  if (urls == nullptr) return;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)urls->GetPinAsync().ContinueWith([weak](const platform::Task<std::string>& task) {
    // A PIN that cannot be fetched is left out without an error, since the rest of the page works
    // without it.
    if (!task.IsCompletedSuccessfully()) {
      if (task.IsFaulted()) task.MarkExceptionObserved();
      return;
    }
    const auto self = weak.lock();
    if (self != nullptr && self->settingsUiView_ != nullptr)
      self->settingsUiView_->SetPlayerPin(task.Result());
  });
}

void SettingsController::OnCloseAccountDetailView() {
  Log::Info("[SettingsController]::OnCloseAccountDetailView");
  if (settingsUiView_ == nullptr) return;
  const auto weak = core::WeakSelf(*this);
  settingsUiView_->HideAccountDetailView(true, [weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->settingsUiView_ == nullptr) return;
    self->settingsUiView_->ShowAccountView();
    self->settingsViewPage_ = SettingsViewPage::AccountView;
  });
}

// Logs out through the facade and changes local state only if that succeeds. A refused, faulted or
// cancelled logout just removes the overlay and leaves the player on the page.
void SettingsController::OnLogoutPressed() {
  Log::Info("[SettingsController]::OnLogoutPressed");
  const auto facade = Facade();
  if (facade == nullptr) return;
  ShowLoading();
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)facade->Logout().ContinueWith([weak](const platform::Task<bool>& task) {
    const bool loggedOut = ResultOr(task, false);
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->HideLoading();
    if (!loggedOut) return;
    if (const auto preferences = self->services_->Preferences ? self->services_->Preferences() : nullptr) {
      // The logged-out flag is written and saved before the listener is told, so whatever the
      // listener starts next can already find it. The environment is reset before that call for
      // the same reason.
      preferences->SetBool(login::LoggedOutKey, true);
      preferences->Save();
    }
    net::rest::AppEnvironment::Reset();
    if (self->Listener() != nullptr) self->Listener()->OnLogout(false);
  });
}

// --- Links --------------------------------------------------------------------------------------

void SettingsController::OnPpPressed() {
  const auto& print = login::LegalServiceProviderOnServer::Instance().LegalUserPrint();
  // When the legal texts have not been received, the url is empty: the press is still logged and
  // tracked, but nothing opens.
  OpenLink("OnPpPressed", DirectoryPage::PP, print != nullptr ? print->LinkPp : std::nullopt, false);
}

void SettingsController::OnTosPressed() {
  const auto& print = login::LegalServiceProviderOnServer::Instance().LegalUserPrint();
  OpenLink("OnTosPressed", DirectoryPage::TOS, print != nullptr ? print->LinkTos : std::nullopt, false);
}

void SettingsController::OnDataRequestPressedAsync() {
  OpenLegalUrl("OnDataRequestPressedAsync", DirectoryPage::DataRequest, login::LegalUrl::DataRequest, true);
}

void SettingsController::OnDeleteMyAccountPressedAsync() {
  OpenLegalUrl("OnDeleteMyAccountPressedAsync", DirectoryPage::DeleteMyAccount,
               login::LegalUrl::DeleteAccount, true);
}

void SettingsController::OnCcpaButtonPressedAsync() {
  Log::Info("[SettingsController]::OnCcpaButtonPressedAsync");
  TrackView(DirectoryPage::CCPA);
  // The trigger is set before the page is requested, so it takes effect even when the link cannot
  // be fetched.
  if (services_->SetCCPATrigger) services_->SetCCPATrigger();
  // The null operation tells OpenLegalUrl that the press has already been logged and tracked
  // above; passing a name would count it twice.
  OpenLegalUrl(nullptr, DirectoryPage::CCPA, login::LegalUrl::CCPA, false);
}

// Last step of all links. A null operation means the press was already logged and tracked, and
// placement is then not used. A missing or empty url opens nothing.
void SettingsController::OpenLink(const char* operation, DirectoryPage placement,
                                  std::optional<std::string> url, bool dataRequest) {
  if (operation != nullptr) {
    Log::Info("[SettingsController]::{0}", operation);
    TrackView(placement);
  }
  if (!url.has_value() || url->empty()) return;
  // Data requests and ordinary links have separate openers. For each, an opener given through the
  // services comes first and UrlUtils is used when there is none.
  if (dataRequest) {
    if (services_->OpenDataRequestUrl) {
      services_->OpenDataRequestUrl(*url);
    } else {
      app::UrlUtils::OpenDataRequestUrl(*url);
    }
  } else if (services_->OpenUrl) {
    services_->OpenUrl(*url);
  } else {
    app::UrlUtils::OpenUrl(*url);
  }
}

// Tracks the press right away, then fetches the address and opens it when it arrives, so a failed
// fetch still leaves the press counted.
void SettingsController::OpenLegalUrl(const char* operation, DirectoryPage placement, login::LegalUrl kind,
                                      bool dataRequest) {
  if (operation != nullptr) {
    Log::Info("[SettingsController]::{0}", operation);
    TrackView(placement);
  }
  const auto urls = services_->LegalUrls ? services_->LegalUrls() : nullptr;
  if (urls == nullptr) return;
  const auto weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)urls->GetUrl(kind).ContinueWith(
      [weak, dataRequest](const platform::Task<std::optional<std::string>>& task) {
        const auto url = ResultOr(task, std::optional<std::string>());
        // DirectoryPage::Lobby only fills the parameter: with the null operation OpenLink does not
        // track. If the screen closed while the address was being fetched, nothing is opened.
        if (const auto self = weak.lock()) self->OpenLink(nullptr, DirectoryPage::Lobby, url, dataRequest);
      });
}

void SettingsController::OnFeedBackPressed() {
  Log::Info("[SettingsController]::OnFeedBackPressed");
  if (feedbackController_ != nullptr) feedbackController_->Open(false, DirectoryPage::LobbySettings, {}, {});
}

// --- Shared steps -------------------------------------------------------------------------------

void SettingsController::TrackView(DirectoryPage placement) const {
  if (const auto& tracker = ControllerServices::Instance().eventTracker)
    tracker->TriggerViewEvent(placement, DirectoryPage::LobbySettings, true);
}

void SettingsController::ShowLoading() const {
  // The timeout is passed along so the overlay has a limit of its own, apart from the HideLoading
  // call that normally ends it.
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay)
    overlay->Show(kLoadingTimeoutSeconds);
}

void SettingsController::HideLoading() const {
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Hide();
}

void SettingsController::NotifyCrash(const std::string& name, const std::string& message) const {
  if (const auto& notifier = ControllerServices::Instance().crashNotifier) notifier->Notify(name, message);
}

std::string SettingsController::Localized(const std::string& key) const {
  const auto& localizer = ControllerServices::Instance().localizer;
  // Without a localizer the key itself is shown, so a text is never empty for that reason.
  return localizer != nullptr ? localizer->Localized(key) : key;
}

// Builds a popup with the given message and the shared login error title and button. Without a
// factory or a popup the error remains in the log, which is written first.
void SettingsController::ShowErrorPopup(const std::string& message, app::controllers::Action onClosed,
                                        app::controllers::Action onAction) {
  Log::Error("[SettingsController]::ShowErrorPopup with message: {0}", message);
  auto* factory = app::controllers::ControllerFactory::Required("SettingsController", "ShowErrorPopup");
  if (factory == nullptr) return;
  const auto popup = factory->CreateBasicPopupController();
  if (popup == nullptr) return;
  popup->SetMessage(message);
  popup->SetTitle(Localized("login_error_popup_title"));
  popup->SetButtonText(Localized("login_error_green_button_text"));
  // The handlers are stored in the popup itself; a strong pointer in them would make it keep
  // itself alive.
  const std::weak_ptr<app::controllers::BasicPopupController> weakPopup = popup;
  // Wraps an action so that the popup closes first and the caller's step runs afterwards, which
  // lets that step open another screen without this popup over it. An empty action leaves just the
  // closing.
  const auto closeThen = [weakPopup](app::controllers::Action then) {
    return [weakPopup, then = std::move(then)] {
      if (const auto shown = weakPopup.lock()) shown->Close();
      if (then) then();
    };
  };
  popup->SetOnClosed(closeThen(std::move(onClosed)));
  popup->SetOnActionSelected(closeThen(std::move(onAction)));
  errorPopup_ = popup;
  popup->Open();
  // Registers the popup as a sub-screen of this one, after it has been opened.
  OnOpenedAsSub(*popup);
}

}  // namespace kavrik::meta
