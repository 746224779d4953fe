/*
 * Runs the game's sign-in on the identity kit's flow and turns its outcomes into a state plus a
 * message the player can read. Control also runs the other way: the flow's prompt callbacks store
 * the flow object they are given and raise an event for the screen, which answers through
 * SubmitEmail, SubmitCode or the cancel methods; these need that stored object. An attach that
 * ends in a conflict goes from OnAttached to RecoverFromConflict, which fetches a summary, asks
 * the player and then switches account or stays. Services come from getters in deps_ at each use
 * and may be missing.
 */
#include "login/game/vis_authentication.h"

#include <exception>
#include <iterator>
#include <utility>

#include "app/localization/localization.h"
#include "core/logging/log.h"
#include "core/text/to_text.h"
#include "net/rest/rest_requests.h"

namespace kavrik::login {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using Log = core::Log<VisAuthenticationService>;

namespace {

// The account as it may be logged: no tokens, no install credentials.
std::string LoggableAccount(const std::optional<AccountDetails>& account) {
  if (!account) return "null";
  // Builds a reduced copy: the three slots passed as nullopt are the ones kept out of the log. A
  // field added to AccountDetails needs the same decision here.
  return AccountDetails(std::nullopt, account->GameAccount(), std::nullopt, account->UserAccount(),
                        std::nullopt, account->Metadata())
      .ToString();
}

// Goes through Localize() on each call, so a replaced lookup function takes effect for the next
// message.
std::string Text(const std::string& key) { return AuthenticationHelpers::Localize()(key); }

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

// ---- AuthenticationHelpers ----

std::function<std::string(const std::string&)>& AuthenticationHelpers::Localize() {
  // Created on first use and returned by reference, which lets a caller assign another lookup, for
  // example one that returns the key itself.
  static std::function<std::string(const std::string&)> localize = [](const std::string& key) {
    return app::localization::Localization::Localized(key);
  };
  return localize;
}

std::optional<AccountDetails> AuthenticationHelpers::GetLastUsedAnonymousAccount(
    AccountStoreBase& accountStore) {
  // Stays empty when the store holds no anonymous account, and LoginAnonymous then creates one.
  std::optional<AccountDetails> latest;
  for (const AccountDetails& account : accountStore.GetAccounts()) {
    if (!account.IsAnonymous()) continue;
    const auto issuedAt = [](const AccountDetails& a) {
      // An account without a token ranks as the oldest possible, yet is still chosen when there is
      // no other anonymous one.
      return a.VisToken() ? a.VisToken()->IssuedAt : core::kMinDateTime;
    };
    // The comparison is strict, so of two equal times the first in store order wins. With tokens
    // issued at 10:00, 12:00 and 12:00 the second account is returned.
    if (!latest || issuedAt(account) > issuedAt(*latest)) latest = account;
  }
  return latest;
}

// The cast carries the number over unchanged, so the listed methods must have the same value in
// both enums. Any other method ends up as VarloSso.
AuthMethod AuthenticationHelpers::GetAuthenticationMethod(LoginAuthenticationMethod method) {
  switch (method) {
    case LoginAuthenticationMethod::VarloEmailUnverified:
    case LoginAuthenticationMethod::VarloEmailAuthCode:
    case LoginAuthenticationMethod::VarloEmailPassword:
    case LoginAuthenticationMethod::Facebook:
    case LoginAuthenticationMethod::AppleGameCenter:
    case LoginAuthenticationMethod::GooglePlayGames:
    case LoginAuthenticationMethod::SignInWithApple: return static_cast<AuthMethod>(method);
    default: return AuthMethod::VarloSso;
  }
}

std::string AuthenticationHelpers::DisplayName(AuthMethod method) {
  // Switches on the raw number, so these cases must follow the enum if its values change. Numbers
  // 1, 2 and 3 share one name, and 8 has no case and gives "Unknown".
  switch (static_cast<std::int32_t>(method)) {
    case 0: return "Single Sign-On";
    case 1:
    case 2:
    case 3: return "Email Address";
    case 4: return "Phone Number";
    case 5: return "Facebook";
    case 6: return "Apple GameCenter";
    case 7: return "Google Play Games";
    case 9: return "Sign In With Apple";
    default: return "Unknown";
  }
}

// Produces two texts: a raw one with the error and method name, and a localized one for display.
// Errors without a case get the general unknown-error text and are logged.
AuthenticationErrorMessage AuthenticationHelpers::GetErrorMessage(AuthMethod authMethod,
                                                                  const LoginErrorInfo& loginErrorInfo) {
  const LoginError error = loginErrorInfo.LoginError;
  std::string raw = core::ToText(error) + " using " + MethodName(authMethod);
  // Puts the display name into the localized pattern, so these texts need a placeholder for it.
  // For method number 5 the name filled in is "Facebook".
  const auto withName = [&](const std::string& key) {
    return core::Format(Text(key), DisplayName(authMethod));
  };
  std::string formatted;
  switch (error) {
    case LoginError::ChannelFailedLogin: formatted = withName("channel_failed_login"); break;
    case LoginError::SecuringCanceledLogin: formatted = Text("securing_canceled_login"); break;
    case LoginError::InvalidEmailAddress: formatted = Text("invalid_email_address"); break;
    case LoginError::AuthMethodAlreadyAttached: formatted = withName("auth_method_already_attached"); break;
    case LoginError::UndeliverableEmailAddress: formatted = Text("undeliverable_email_address"); break;
    case LoginError::RecoveringUndeliverableEmailAddress:
      formatted = Text("recovering_undeliverable_email_address");
      break;
    default:
      Log::Info("An unknown error occurred: {0}", core::ToText(error));
      formatted = Text("login_unknown_error");
  }
  return AuthenticationErrorMessage(std::move(raw), std::move(formatted));
}

// Same split into raw and display text as GetErrorMessage, but with the wording of the e-mail form
// and without the method name. An error without a case is logged here as an error, with its full
// details.
AuthenticationErrorMessage AuthenticationHelpers::GetEmailSubmitErrorMessage(
    const LoginErrorInfo& errorInfo) {
  std::string formatted;
  switch (errorInfo.LoginError) {
    case LoginError::ChannelFailedLogin: formatted = Text("submit_channel_failed_login"); break;
    case LoginError::SecuringCanceledLogin: formatted = Text("submit_securing_canceled_login"); break;
    case LoginError::InvalidEmailAddress: formatted = Text("submit_invalid_email_address"); break;
    case LoginError::AuthMethodAlreadyAttached:
      formatted = Text("submit_auth_method_already_attached");
      break;
    case LoginError::CaptchaVerificationFailed: formatted = "Failed to validate user with captcha."; break;
    case LoginError::UndeliverableEmailAddress: formatted = Text("submit_undeliverable_email_address"); break;
    case LoginError::RecoveringUndeliverableEmailAddress:
      formatted = Text("submit_recovering_undeliverable_email_address");
      break;
    default:
      Log::Error("Error reported by the identity login: {0}", errorInfo.ToString());
      formatted = "An unknown error occurred. Please try again.";
  }
  return AuthenticationErrorMessage(core::ToText(errorInfo.LoginError), std::move(formatted));
}

AuthenticationErrorMessage AuthenticationHelpers::GetCodeSubmitErrorMessage(AuthSecretError error) {
  std::string formatted;
  // Covers the numbers 0 to 6. For any other value the display text stays empty and only the raw
  // text names the error.
  switch (static_cast<std::int32_t>(error)) {
    case 0: formatted = Text("login_unknown_error"); break;
    case 1: formatted = Text("submit_code_invalid"); break;
    case 2: formatted = Text("submit_code_account_not_found"); break;
    case 3: formatted = Text("submit_code_inactive"); break;
    case 4: formatted = Text("submit_code_server_error"); break;
    case 5: formatted = Text("submit_code_expired"); break;
    case 6: formatted = Text("submit_code_cancel"); break;
    default: break;
  }
  return AuthenticationErrorMessage(core::ToText(error), std::move(formatted));
}

// A true result makes LoginAnonymous call DeleteAll on the store. Adding a number here therefore
// costs the device every stored account, not just the one whose login failed.
bool AuthenticationHelpers::ShouldRemoveAccountFromAccountStore(LoginError error) {
  switch (static_cast<std::int32_t>(error)) {
    case 12:
    case 13:
    case 14:
    case 15:
    case 20:
    case 30:
    case 32: return true;
    default: return false;
  }
}

// ---- VisAuthenticationService ----

VisAuthenticationService::VisAuthenticationService(VisAuthenticationDependencies dependencies)
    : deps_(std::move(dependencies)), confirmEmailFlowBase_(std::make_shared<ConfirmEmailFlowBase>()) {}

// Asks for the flow silently, unlike Flow(), because having no flow simply means having no current
// account here.
std::optional<AccountDetails> VisAuthenticationService::CurrentAccount() const {
  const auto flow = deps_.Flow ? deps_.Flow() : nullptr;
  return flow ? flow->Account() : std::nullopt;
}

// The flow is fetched anew on each call and not kept, so a flow that the getter replaces is picked
// up at the next operation. The operation name only serves the log line.
std::shared_ptr<AuthenticationFlowBase> VisAuthenticationService::Flow(std::string_view operation) const {
  auto flow = deps_.Flow ? deps_.Flow() : nullptr;
  if (!flow) Log::Error("[VisAuthentication]::{0} the account kit has no flow", operation);
  return flow;
}

namespace {

// Shared result for logins started without a flow. Unknown has no case of its own in
// GetErrorMessage, so the player sees the general unknown-error text.
VisAuthenticationResult NoFlow() {
  return VisAuthenticationResult(AuthenticationResultState::Error,
                                 AuthenticationHelpers::GetErrorMessage(
                                     AuthMethod::LegacyAnon, LoginErrorInfo{LoginError::Unknown, {}}));
}

std::string ErrorText(const LoginResult& result) {
  const auto info = result.ErrorInfo();
  return info ? info->Error().ToString() : std::string("null");
}

}  // namespace

// Leaves the choice of account to the flow. It is also the second attempt of LoginAnonymous after
// the store has been cleared.
platform::Task<VisAuthenticationResult>
VisAuthenticationService::LoginWithLastUsedAccountOrCreateNewAnonymous() {
  const auto flow = Flow("LoginWithLastUsedAccountOrCreateNewAnonymous");
  if (!flow) co_return NoFlow();
  auto login = flow->Login(false);
  const LoginResult outcome = co_await login;
  if (outcome.IsSuccessful()) {
    Log::Info("[VisAuthentication]::LoginWithLastUsedAccountOrCreateNewAnonymous\nAccount => {0}\n",
              LoggableAccount(outcome.SuccessValue()));
    co_return VisAuthenticationResult(true);
  }
  Log::Error("[VisAuthentication]::LoginWithLastUsedAccountOrCreateNewAnonymous\nError => {0}\n",
             ErrorText(outcome));
  // Every failure is reported as Error here, a cancelled one included; LoginWithAuthMethod is the
  // login that tells the two apart.
  co_return VisAuthenticationResult(
      AuthenticationResultState::Error,
      AuthenticationHelpers::GetErrorMessage(AuthMethod::LegacyAnon, outcome.ErrorValue()));
}

platform::Task<VisAuthenticationResult> VisAuthenticationService::LoginAnonymous() {
  const auto flow = Flow("LoginAnonymous");
  if (!flow) co_return NoFlow();
  const auto store = deps_.AccountStore ? deps_.AccountStore() : nullptr;
  // A missing store is treated like one without anonymous accounts: the login goes on with a new
  // account.
  const std::optional<AccountDetails> last =
      store ? AuthenticationHelpers::GetLastUsedAnonymousAccount(*store) : std::nullopt;
  LoginTask login;
  if (last) {
    Log::Info("[VisAuthentication]::LoginAnonymous - Logging in to last used Anonymous Account...");
    login = flow->Login(last);
  } else {
    Log::Info(
        "[VisAuthentication]::LoginAnonymous - No previously used Anonymous Account found. Creating new...");
    login = flow->LoginNew(false);
  }
  const LoginResult outcome = co_await login;
  if (outcome.IsSuccessful()) {
    Log::Info("[VisAuthentication]::LoginAnonymous Logged into Anonymous Account\nAccount =>{0}\n",
              LoggableAccount(outcome.SuccessValue()));
    co_return VisAuthenticationResult(true);
  }
  const LoginErrorInfo error = outcome.ErrorValue();
  Log::Error("[VisAuthentication]::LoginAnonymous Failed to login Anonymous Account\nError =>{0}\n",
             error.ToString());
  // Only errors on the removal list lead to a second attempt; others go straight back to the
  // caller, with the stored accounts untouched.
  if (AuthenticationHelpers::ShouldRemoveAccountFromAccountStore(error.LoginError)) {
    Log::Info("[VisAuthentication]::LoginAnonymous - Clearing AccountStore & Trying auto login...");
    // The store has to be emptied before the retry, or the rejected account could be found there
    // again. The retry runs even without a store, and it happens once, since the method called
    // next does not come back here.
    if (store) store->DeleteAll();
    auto retry = LoginWithLastUsedAccountOrCreateNewAnonymous();
    co_return co_await retry;
  }
  co_return VisAuthenticationResult(AuthenticationResultState::Error,
                                    AuthenticationHelpers::GetErrorMessage(AuthMethod::LegacyAnon, error));
}

platform::Task<VisAuthenticationResult> VisAuthenticationService::LoginWithAuthMethod(
    LoginAuthenticationMethod method) {
  // Single sign-on logs in with a token rather than a method, so it has to branch off before the
  // method is mapped.
  if (method == LoginAuthenticationMethod::VarloSso) {
    auto sso = LoginWithSso();
    co_return co_await sso;
  }
  const auto flow = Flow("LoginWithAuthMethod");
  if (!flow) co_return NoFlow();
  const AuthMethod authMethod = AuthenticationHelpers::GetAuthenticationMethod(method);
  auto login = flow->Login(authMethod, true);
  const LoginResult outcome = co_await login;
  if (outcome.IsSuccessful()) {
    Log::Info("[VisAuthentication]::LoginWithAuthMethod:{0}\nAccount => {1}", MethodName(method),
              LoggableAccount(outcome.SuccessValue()));
    co_return VisAuthenticationResult(true);
  }
  const LoginErrorInfo error = outcome.ErrorValue();
  Log::Error("[VisAuthentication]::LoginWithAuthMethod:{0}\nError => {1}", MethodName(method),
             error.ToString());
  // Cancelling is the player's own choice, so it gets a separate state that the caller can treat
  // differently from a failure. The message is filled in either way.
  const auto state = error.LoginError == LoginError::SecuringCanceledLogin
                         ? AuthenticationResultState::Cancelled
                         : AuthenticationResultState::Error;
  co_return VisAuthenticationResult(state, AuthenticationHelpers::GetErrorMessage(authMethod, error));
}

platform::Task<VisAuthenticationResult> VisAuthenticationService::LoginWithSso() {
  const auto flow = Flow("LoginWithSso");
  if (!flow) co_return NoFlow();
  // SsoToken() may be empty; the flow is then called with no token and its outcome is handled like
  // any other.
  auto login = flow->Login(SsoToken(), true);
  const LoginResult outcome = co_await login;
  if (outcome.IsSuccessful()) {
    Log::Info("[VisAuthentication]::LoginWithSso\nAccount => {0}", LoggableAccount(outcome.SuccessValue()));
    co_return VisAuthenticationResult(true);
  }
  Log::Error("[VisAuthentication]::LoginWithSso\nError => {0}", ErrorText(outcome));
  co_return VisAuthenticationResult(
      AuthenticationResultState::Error,
      AuthenticationHelpers::GetErrorMessage(AuthMethod::VarloSso, outcome.ErrorValue()));
}

// Not a coroutine itself: the tracking call and the start of the attach run before this returns,
// and the rest follows in the continuation. The two callbacks are used only when the attach ends
// in a conflict.
platform::Task<VisAccountAttachResult> VisAuthenticationService::AttachAccount(
    LoginAuthenticationMethod method, FetchPlayerSummaryCallback onFetchPlayerSummary,
    PromptRecoverCallback onPromptRecover) {
  const AuthMethod authMethod = AuthenticationHelpers::GetAuthenticationMethod(method);
  // Tracked before the flow is looked up, so the prompt is counted even if the attach cannot
  // start.
  if (const auto tracking = deps_.Tracking ? deps_.Tracking() : nullptr) {
    tracking->AuthenticationPrompt(TrackAuthenticationPromptSource::SettingsPage, authMethod);
  }
  const auto flow = Flow("AttachAccount");
  if (!flow) {
    return platform::Task<VisAccountAttachResult>::FromResult(
        AccountAttachState::ErrorLogin,
        AuthenticationHelpers::GetErrorMessage(authMethod, LoginErrorInfo{LoginError::Unknown, {}}));
  }
  AttachTask attach =
      authMethod == AuthMethod::VarloSso ? flow->Attach(SsoToken()) : flow->Attach(authMethod);
  // The attach may end after the facade is gone (the kit disposed mid-way): it then ends as an
  // error and touches nothing of the facade.
  return attach.ContinueWithUnwrap([weak = weak_from_this(), authMethod,
                                    onFetchPlayerSummary = std::move(onFetchPlayerSummary),
                                    onPromptRecover = std::move(onPromptRecover)](const AttachTask& done) {
    // The locked pointer keeps the facade alive while OnAttached runs; RecoverFromConflict then
    // takes its own hold for the longer wait. Both depend on the service being owned by a
    // shared_ptr, since otherwise weak_from_this gives an empty pointer.
    const auto self = weak.lock();
    if (!self) {
      Log::Warn("[VisAuthentication]::AttachAccount ended after the login facade was disposed");
      return platform::Task<VisAccountAttachResult>::FromResult(AccountAttachState::ErrorLogin, std::nullopt);
    }
    return self->OnAttached(done.Result(), authMethod, onFetchPlayerSummary, onPromptRecover);
  });
}

// Sorts the attach outcome three ways: success, a login error, or a conflict that goes on to
// recovery. The first two return a finished task.
platform::Task<VisAccountAttachResult> VisAuthenticationService::OnAttached(
    const AttachResult& outcome, AuthMethod authMethod,
    const FetchPlayerSummaryCallback& onFetchPlayerSummary, const PromptRecoverCallback& onPromptRecover) {
  using Done = platform::Task<VisAccountAttachResult>;
  if (outcome.IsSuccessful()) {
    Log::Info("[VisAuthentication]::AttachAccount AuthMethod:{0} Success Result:\n{1}\n...refreshing dialog",
              MethodName(authMethod), LoggableAccount(outcome.SuccessValue()));
    return Done::FromResult(AccountAttachState::SuccessAttach, std::nullopt);
  }
  const auto info = outcome.ErrorInfo();
  const AttachError& error = info->Error();
  // Left holds a conflict and right a login error. Match needs a handler for both sides, so the
  // conflict handler below only satisfies the signature.
  if (!error.IsLeft()) {
    const LoginErrorInfo loginError = error.Match([](const AttachConflict&) { return LoginErrorInfo{}; },
                                                  [](const LoginErrorInfo& e) { return e; });
    Log::Info("[VisAuthentication]::AttachAccount Error Result: {0} -> {1}", info->Message(),
              loginError.ToString());
    Log::Error("[VisAuthentication]::AttachAccount - Authentication action was not successful: {0}",
               core::ToText(loginError.LoginError));
    // A cancelled attach carries no message, so the caller has nothing to show; other login errors
    // carry one.
    if (loginError.LoginError == LoginError::SecuringCanceledLogin) {
      return Done::FromResult(AccountAttachState::CancelLogin, std::nullopt);
    }
    return Done::FromResult(AccountAttachState::ErrorLogin,
                            AuthenticationHelpers::GetErrorMessage(authMethod, loginError));
  }
  // Mirror image of the match above: only a conflict gets this far, so the second handler is never
  // the one that runs.
  const AttachConflict conflict = error.Match([](const AttachConflict& c) { return c; },
                                              [](const LoginErrorInfo&) { return AttachConflict(); });
  Log::Info("[VisAuthentication]::AttachAccount Error Result: {0} -> {1}", info->Message(),
            conflict.ToString());
  return RecoverFromConflict(conflict, authMethod, onFetchPlayerSummary, onPromptRecover);
}

// The parameters are taken by value on purpose: a coroutine copies them into its frame, while
// references to the caller's callbacks could dangle once it is suspended.
platform::Task<VisAccountAttachResult> VisAuthenticationService::RecoverFromConflict(
    AttachConflict conflict, AuthMethod authMethod, FetchPlayerSummaryCallback onFetchPlayerSummary,
    PromptRecoverCallback onPromptRecover) {
  // The recovery waits on the player and the server: the facade stays alive until it ends.
  const auto keepAlive = shared_from_this();
  // The call makes a temporary optional from the conflict, which lives until this whole co_await
  // expression ends. Storing the task first and awaiting it in a later statement would leave the
  // reference parameter dangling; the same holds for PromptRecoverFlow.
  const auto summary = co_await FetchPlayerSummary(conflict);
  if (onFetchPlayerSummary) onFetchPlayerSummary(summary);
  const bool recover = co_await PromptRecoverFlow(conflict, summary, onPromptRecover);
  if (!recover) {
    Log::Info("[VisAuthentication]::AttachAccount Not recovering {0}", MethodName(authMethod));
    // Signs out only the channel used for the attach. The flow's own logout is not called, so the
    // player stays on the current account.
    co_await Logout(authMethod);
    co_return VisAccountAttachResult(AccountAttachState::KeepPlayingCurrentAccount, std::nullopt);
  }
  Log::Info("[VisAuthentication]::AttachAccount Recovering {0}", MethodName(authMethod));
  const auto current = CurrentAccount();
  // An anonymous account is left without a logout only if the constant allows it. With the
  // constant true, an anonymous player skips the logout below, while a secured one is logged out
  // first.
  const bool keepAnonymous =
      current && current->IsAnonymous() && VisConstants::RecoverAbandonedAnonymousAccounts;
  const auto flow = Flow("AttachAccount");
  if (!flow)
    co_return VisAccountAttachResult(AccountAttachState::LoginErrorWithRecoveredAccount, std::nullopt);
  if (!keepAnonymous) {
    auto logout = flow->Logout();
    const LogoutResult loggedOut = co_await logout;
    // The logout result is ignored and the recovery goes on either way; this call tells the result
    // object that leaving the error unread is intended.
    loggedOut.PreventUncheckedError();
  }
  // Logs in with the credentials that caused the conflict, which leads to the account they already
  // belong to.
  auto recovering = flow->Login(std::optional(conflict.LoginCredentials()), true);
  const LoginResult login = co_await recovering;
  if (login.IsSuccessful()) {
    Log::Info("[VisAuthentication]::AttachAccount\nAccount => {0}", LoggableAccount(login.SuccessValue()));
    co_return VisAccountAttachResult(AccountAttachState::LoginWithRecoveredAccount, std::nullopt);
  }
  Log::Error("[VisAuthentication]::AttachAccount\nError => {0}", login.ErrorInfo()->Message());
  // Differs from KeepPlayingCurrentAccount: by now the former account may have been logged out, so
  // the caller cannot assume that it is still active.
  co_return VisAccountAttachResult(AccountAttachState::LoginErrorWithRecoveredAccount, std::nullopt);
}

platform::Task<std::shared_ptr<net::rest::FetchPlayerSummaryResponse>>
VisAuthenticationService::FetchPlayerSummary(const std::optional<AttachConflict>& conflict) {
  auto request = std::make_shared<net::rest::FetchPlayerSummaryRequest>();
  // A conflict without a player id sends an empty id. PromptRecoverFlow later declines the
  // recovery in that case.
  request->SetPlayerId(conflict && conflict->PlayerId() ? conflict->PlayerId()->ToString() : std::string());
  const std::string identifier =
      deps_.DeviceUniqueIdentifier ? deps_.DeviceUniqueIdentifier() : std::string();
  request->SetIdentifier(identifier);
  // The hash is made from the same identifier that is sent, so the two must be changed together.
  request->SetHash(deps_.LoginHash.Hash(identifier));
  const auto webService = deps_.WebService ? deps_.WebService() : nullptr;
  if (!webService) {
    // No summary: the recover prompt then names the player by id.
    Log::Error("[VisAuthentication]::FetchPlayerSummary no web service, the summary is skipped");
    co_return nullptr;
  }
  // The factory and the cast below must name the same type, because static_pointer_cast does no
  // check at run time. A null response stays null.
  const auto response = co_await webService->SendModelRequest(
      request, [] { return std::make_shared<net::rest::FetchPlayerSummaryResponse>(); });
  co_return std::static_pointer_cast<net::rest::FetchPlayerSummaryResponse>(response);
}

platform::Task<bool> VisAuthenticationService::PromptRecoverFlow(
    const std::optional<AttachConflict>& conflict,
    const std::shared_ptr<net::rest::FetchPlayerSummaryResponse>& response,
    const PromptRecoverCallback& onPromptRecover) {
  // Without a player id there is no account to offer, and false makes RecoverFromConflict keep the
  // current one.
  if (!conflict || !conflict->PlayerId()) {
    Log::Warn("[VisAuthentication]::PromptRecoverFlow PlayerId is NULL");
    co_return false;
  }
  const std::string playerId = conflict->PlayerId()->ToString();
  Log::Info("[VisAuthentication]::PromptRecoverFlow Securing conflict on {0} with player: {1}",
            MethodName(conflict->LoginCredentials().Type), playerId);
  // The name comes from the login identifier, else from a successful summary, else from the player
  // id. With no identifier and a failed summary for player 42, the prompt shows "42".
  std::string name = conflict->LoginCredentials().Identifier.value_or("");
  if (name.empty()) {
    name = response && response->Success() && !IsEmpty(response->name) ? *response->name : playerId;
  }
  auto source = std::make_shared<platform::TaskCompletionSource<bool>>();
  if (!onPromptRecover) {
    // Without a prompt nobody can answer; keeping the current account is the safe answer.
    Log::Error("[VisAuthentication]::PromptRecoverFlow no recover prompt given");
    co_return false;
  }
  // The prompt must complete the source exactly once, whatever the player does. If it never does,
  // the await below does not end and RecoverFromConflict keeps the facade alive with it.
  onPromptRecover(source, playerId, name);
  co_return co_await source->Task();
}

std::string VisAuthenticationService::AuthCodeIdentifier() {
  return authCodeFlow_ ? authCodeFlow_->Identifier() : std::string();
}

// Empty both when there is no token info and when the info holds no token.
std::optional<identity::SsoToken> VisAuthenticationService::SsoToken() {
  const auto info = deps_.SsoTokenInfo ? deps_.SsoTokenInfo() : std::nullopt;
  return info ? info->SsoToken() : std::nullopt;
}

// Looks at the token info only, not at the token inside it, so SsoToken() is a separate question.
bool VisAuthenticationService::HasSsoToken() {
  const bool has = deps_.SsoTokenInfo && deps_.SsoTokenInfo().has_value();
  Log::Info("[VisAuthentication]::HasSsoToken: {0}", has);
  return has;
}

// Offers single sign-on only to a device with no secured current account, no stored accounts and
// no earlier mark under the preference key. A missing store or missing preferences do not block
// the popup. The token is asked for last, so its log line appears only when the other tests pass.
bool VisAuthenticationService::ShouldShowSsoPopup() {
  const auto current = CurrentAccount();
  if (current && !current->IsAnonymous()) return false;
  const auto store = deps_.AccountStore ? deps_.AccountStore() : nullptr;
  if (store && !store->GetAccounts().empty()) return false;
  const auto preferences = deps_.Preferences ? deps_.Preferences() : nullptr;
  if (preferences && preferences->GetBool("SsoLoginCheckKey", false)) return false;
  return HasSsoToken();
}

std::optional<std::string> VisAuthenticationService::SsoTokenIdentifier() {
  const auto info = deps_.SsoTokenInfo ? deps_.SsoTokenInfo() : std::nullopt;
  if (!info || !info->UserAccount()) {
    Log::Info("[VisAuthentication]::SsoTokenIdentifier UserAccount is null");
    return std::nullopt;
  }
  const identity::UserAccount& user = *info->UserAccount();
  std::string identifier;
  // Takes the first text that is not empty, in the order name, e-mail id, user id. The last one is
  // always at hand, so an existing user account never yields nullopt.
  if (!IsEmpty(user.Name)) {
    identifier = *user.Name;
  } else if (user.Email && !IsEmpty(user.Email->Id)) {
    identifier = *user.Email->Id;
  } else {
    identifier = user.Id.ToString();
  }
  Log::Info("[VisAuthentication]::SsoTokenIdentifier: {0}", identifier);
  return identifier;
}

bool VisAuthenticationService::IsAccountVerified() {
  const auto current = CurrentAccount();
  bool verified = false;
  if (current && current->UserAccount()) {
    const auto& user = *current->UserAccount();
    // Either a linked Facebook login or a verified e-mail is enough. An account with just an
    // unverified e-mail gives false here but true in IsAccountSecuredByEmail.
    verified = user.Facebook.has_value() || (user.Email && user.Email->Verified);
  }
  Log::Info("[VisAuthentication]::IsAccountVerified => {0}", verified);
  return verified;
}

bool VisAuthenticationService::IsAccountSecuredByEmail() {
  const auto current = CurrentAccount();
  const bool secured = current && current->UserAccount() && current->UserAccount()->Email.has_value();
  Log::Info("[VisAuthentication]::IsAccountSecuredByEmail => {0}", secured);
  return secured;
}

// Tracks a Submit first and then Success or Fail once the flow has answered. Without a flow, or
// after an exception, only the Submit is tracked and the result is false.
platform::Task<bool> VisAuthenticationService::Logout() {
  const auto tracking = deps_.Tracking ? deps_.Tracking() : nullptr;
  try {
    if (tracking)
      tracking->SettingsAction(TrackSettingsAction::Logout, TrackPromptAction::Submit, std::nullopt);
    const auto flow = Flow("Logout");
    if (!flow) co_return false;
    auto logout = flow->Logout();
    // An exception from the flow's task is rethrown at this co_await, so it has to stay inside the
    // try block.
    const LogoutResult outcome = co_await logout;
    if (outcome.IsSuccessful()) {
      Log::Info("[VisAuthentication]::Logout Success");
      if (tracking)
        tracking->SettingsAction(TrackSettingsAction::Logout, TrackPromptAction::Success, std::nullopt);
      co_return true;
    }
    const std::string message = outcome.ErrorInfo() ? outcome.ErrorInfo()->Message() : std::string();
    if (tracking) {
      tracking->SettingsAction(TrackSettingsAction::Logout, TrackPromptAction::Fail,
                               core::ToText(outcome.ErrorValue()));
    }
    Log::Error("[VisAuthentication]::Logout Error: {0}", message);
    // An error returned by the kit goes out as a notification with its text, while a thrown one is
    // passed on as an exception in the handler below.
    if (const auto reporter = deps_.CrashReporter ? deps_.CrashReporter() : nullptr) {
      reporter->Notify("VIS Logout Error", "Logout Error: " + message);
    }
    co_return false;
  } catch (const std::exception& exception) {
    Log::Error("[VisAuthentication]::Logout Error: {0}", std::string(exception.what()));
    // Only plain calls are possible here: C++ does not allow co_await inside a catch handler.
    if (const auto reporter = deps_.CrashReporter ? deps_.CrashReporter() : nullptr)
      reporter->LogException(exception);
    co_return false;
  }
}

platform::Task<void> VisAuthenticationService::Logout(AuthMethod authMethod) {
  // A local list, so the loop is not affected if the channels change while a logout is awaited.
  const auto channels =
      deps_.LoginChannels ? deps_.LoginChannels() : std::vector<std::shared_ptr<LoginChannelBase>>{};
  for (const auto& channel : channels) {
    // Stops at the first channel with this method. If none matches, the method ends quietly, and a
    // failed channel logout is not reported either.
    if (!channel || channel->AuthenticationMethod() != authMethod) continue;
    Log::Info("[VisAuthentication]::Logout {0}", MethodName(authMethod));
    auto logout = channel->Logout();
    const auto result = co_await logout;
    result.PreventUncheckedError();
    co_return;
  }
}

platform::Task<VisAuthenticationResult> VisAuthenticationService::SubmitEmail(const std::string& email) {
  // The local pointer keeps this flow alive and in use across the await, even if a new prompt
  // replaces loginFlow_ meanwhile.
  const auto loginFlow = loginFlow_;
  if (!loginFlow) {
    // A screen answered a prompt the flow never opened: nothing to send the address to.
    Log::Error("[VisAuthentication]::SubmitEmail no e-mail prompt is open");
    co_return VisAuthenticationResult(AuthenticationResultState::Error,
                                      AuthenticationHelpers::GetEmailSubmitErrorMessage(LoginErrorInfo{}));
  }
  auto submit = loginFlow->SubmitIdentifier(email);
  const AttachResult outcome = co_await submit;
  if (outcome.IsSuccessful()) co_return VisAuthenticationResult(true);
  const auto info = outcome.ErrorInfo();
  if (info->Error().IsLeft()) {
    Log::Error("[VisAuthentication]::SubmitEmail Conflict Error:\n{0}\n", info->Message());
    // A conflict cannot be settled on the e-mail form, so it is handed to the flow as its failure.
    // The form itself gets Cancelled rather than Error.
    loginFlow->Fail(info);
    co_return VisAuthenticationResult(
        AuthenticationResultState::Cancelled,
        AuthenticationErrorMessage("SubmitEmail Conflict Error", info->Message()));
  }
  AuthenticationErrorMessage message = AuthenticationHelpers::GetEmailSubmitErrorMessage(info->Error().Match(
      [](const AttachConflict&) { return LoginErrorInfo{}; }, [](const LoginErrorInfo& e) { return e; }));
  Log::Error("[VisAuthentication]::SubmitEmail Error:\n{0}\n", message.FormattedErrorMessage());
  co_return VisAuthenticationResult(AuthenticationResultState::Error, std::move(message));
}

platform::Task<VisAuthenticationResult> VisAuthenticationService::SubmitCode(const std::string& code) {
  // Held locally for the same reason as in SubmitEmail: OnPromptAuthCode may replace the member
  // while the code is being checked.
  const auto authCodeFlow = authCodeFlow_;
  if (!authCodeFlow) {
    Log::Error("[VisAuthentication]::SubmitCode no auth-code prompt is open");
    co_return VisAuthenticationResult(
        AuthenticationResultState::Error,
        AuthenticationHelpers::GetCodeSubmitErrorMessage(AuthSecretError::Unknown));
  }
  auto submit = authCodeFlow->SubmitCode(code);
  const AuthCodeResult outcome = co_await submit;
  if (outcome.IsSuccessful()) {
    Log::Info("[VisAuthentication]::SubmitCode Success");
    co_return VisAuthenticationResult(true);
  }
  AuthenticationErrorMessage message = AuthenticationHelpers::GetCodeSubmitErrorMessage(outcome.ErrorValue());
  Log::Error("[VisAuthentication]::SubmitCode Error: {0}, Info: {1}, Message: {2}",
             core::ToText(outcome.ErrorValue()),
             outcome.ErrorInfo() ? outcome.ErrorInfo()->Message() : std::string(),
             message.FormattedErrorMessage());
  co_return VisAuthenticationResult(AuthenticationResultState::Error, std::move(message));
}

// Returns a finished task when no code prompt has been stored, so the caller can await it in
// either case.
platform::Task<void> VisAuthenticationService::ResendAuthCode() {
  if (!authCodeFlow_) return platform::Task<void>::CompletedTask();
  return authCodeFlow_->ResendCode();
}

void VisAuthenticationService::CancelAuthCode() {
  if (authCodeFlow_) authCodeFlow_->Cancel();
}

// Cancelling leaves loginFlow_ set; it is replaced by the next login prompt.
void VisAuthenticationService::CancelLoginFlow() {
  if (loginFlow_) loginFlow_->Cancel();
}

void VisAuthenticationService::OnPromptUserAccountLogin(
    std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) {
  // Must be stored before the event is raised, because a handler may call SubmitEmail or
  // CancelLoginFlow at once.
  loginFlow_ = std::move(loginFlow);
  Log::Info("[VisAuthentication]::OnPromptUserAccountLogin");
  onPromptUserAccountLogin_.Raise();
}

// Answers the challenge immediately with the e-mail method; the player is not asked to choose.
platform::Task<SecurityMethodChoice> VisAuthenticationService::OnHandleSecurityChallenge(
    const std::string& identifier, const identity::SecurityChallengeInfo& /*info*/) {
  Log::Info("[VisAuthentication]::OnHandleSecurityChallenge - identifier:{0}", identifier);
  return platform::Task<SecurityMethodChoice>::FromResult(SecurityMethodChoice::EmailAuth);
}

void VisAuthenticationService::OnPromptAuthCode(std::shared_ptr<VarloAccountAuthCodeFlowBase> authCodeFlow) {
  // Same order as for the login prompt: a handler may read AuthCodeIdentifier while the event is
  // being raised.
  authCodeFlow_ = std::move(authCodeFlow);
  Log::Debug("[VisAuthentication]::OnPromptAuthCode");
  onPromptAuthCode_.Raise();
}

void VisAuthenticationService::OnPromptEmailChange(std::shared_ptr<VarloAccountLoginFlowBase> /*loginFlow*/) {
  Log::Debug("[VisAuthentication]::OnPromptEmailChange");
}

void VisAuthenticationService::OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> /*flow*/) {
  Log::Debug("[VisAuthentication]::OnPromptCaptcha");
}

platform::Task<ConfirmCreateResult> VisAuthenticationService::OnConfirmCreateAccount(
    const std::string& emailAddress, bool displayOptIn) {
  Log::Info("[VisAuthentication]::OnConfirmCreateAccount - Email: {0} displayOptIn: {1}", emailAddress,
            displayOptIn);
  // Each confirmation gets a new object, since a completion source can be completed only once.
  confirmEmailFlowBase_ = std::make_shared<ConfirmEmailFlowBase>();
  // The returned task must belong to this request. The local copy ensures that even if a handler
  // starts another confirmation and replaces the member.
  const auto pending = confirmEmailFlowBase_;
  onConfirmEmail_.Raise(pending, emailAddress);
  // Stays pending until a handler completes the source. If one has already done so while the event
  // was raised, the task is returned finished.
  return pending->ConfirmEmailTaskCompletionSource().Task();
}

platform::Task<void> VisAuthenticationService::OnVerificationLinkSent(const std::string& emailAddress) {
  // Listeners are told first; the task returned to the kit is the one from the base class.
  onVerificationLinkSent_.Raise(emailAddress);
  return AuthenticationFlowCallbacksBase::OnVerificationLinkSent(emailAddress);
}

}  // namespace kavrik::login
