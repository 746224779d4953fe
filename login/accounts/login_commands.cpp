// The sign-in and account-creation commands.
#include <exception>
#include <string>
#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/text/to_text.h"
#include "login/accounts/account_commands.h"
#include "login/accounts/command_helpers.h"
#include "login/accounts/command_launcher.h"
#include "login/accounts/email_verification.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace identity = kit::identity;
using AuthMethod = identity::AuthenticationMethod;
using Category = identity::IdentityServiceErrorCategory;
using Log = core::Log<AuthenticationFlow>;

namespace {

using commands::CategoryName;
using commands::ChallengeOf;
using commands::ToLoginError;

// Completes when `task` ends, whatever its state, handing the ended task over: awaiting it never
// throws, so a stage can look at a fault or a cancellation itself.
template <typename T>
platform::Task<platform::Task<T>> Settled(const platform::Task<T>& task) {
  return task.ContinueWith([](const platform::Task<T>& done) { return done; });
}

template <typename T>
std::exception_ptr FaultOf(const platform::Task<T>& task) {
  try {
    task.Wait();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

// ---- LoginAccountCommand ----

LoginAccountCommand::ResultTask LoginAccountCommand::OnExecute() {
  if (!static_cast<bool>(core::Preconditions::NotNullStruct(account_, "accountToLogin"))) {
    co_return co_await PreconditionErrorReturn();
  }
  const AccountDetails& account = *account_;
  Log::Trace("found previous account {0}, refresh token",
             account.GameAccount() ? account.GameAccount()->PlayerId.ToString() : std::string("null"));
  Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Submit);
  const std::optional<std::string> visToken = account.VisToken() ? account.VisToken()->Token : std::nullopt;
  const std::optional<std::string> ssoToken = account.SsoToken() ? account.SsoToken()->Token : std::nullopt;
  auto refresh =
      IdentityService()->RefreshToken(account.InstallCredentials(), visToken, securityLoginCredentials_,
                                      ssoToken, Settings()->CustomAttributes());
  const auto refreshed = co_await refresh;
  if (!refreshed.IsSuccessful()) co_return co_await Failed(refreshed);
  const std::optional<AccountDetails> updated = AccountDetails::From(refreshed.SuccessValue(), account_);
  Log::Trace("token refreshed: {0}", AccountLogText(updated));
  Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Success);
  if (updated) Context()->SaveAndSetSession(*updated);
  co_return ResultType::Success(Account().value_or(AccountDetails()));
}

LoginAccountCommand::ResultTask LoginAccountCommand::Failed(
    const identity::IdentityResult<identity::AccountUpdated>& refreshed) {
  const auto info = refreshed.ErrorInfo();
  const Category category = info->Error().Category;
  std::string message = "Token issue failed: " + CategoryName(category);
  switch (category) {
    case Category::NotFound:
    case Category::InvalidInstallCredentials: Context()->RemoveAccountCredentials(*account_); break;
    case Category::SecurityChallenge: {
      Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Cancel);
      auto resolving = Context()->ResolveSecurityChallenge(ChallengeOf(info->Error()), std::nullopt);
      const auto resolved = co_await resolving;
      if (resolved.IsSuccessful()) {
        auto retry = Launcher()->LoginAccount(account_, resolved.SuccessValue());
        co_return co_await retry;
      }
      co_return ResultType::Error(resolved.ErrorValue(),
                                  "Create account failed because of security challenge.",
                                  resolved.ErrorInfo());
    }
    case Category::InvalidAuthToken: message += " Can't verify vis auth token."; break;
    default: Log::Trace("{0},{1}", message, info->ToString());
  }
  Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Refresh, TrackPromptAction::Fail,
                       CategoryName(category));
  co_return ResultType::Error(LoginErrorInfo{ToLoginError(category), std::nullopt}, message, info);
}

// ---- CreateNewAccountCommand ----

CreateNewAccountCommand::ResultTask CreateNewAccountCommand::OnExecute() {
  if (!loginCredentials_) return CreateAnonymous(securityLoginCredentials_);
  return CreateWithCredentials();
}

CreateNewAccountCommand::ResultTask CreateNewAccountCommand::CreateAnonymous(
    OptionalSecurityCredentials security) {
  const auto tracking = Tracking();
  for (;;) {
    tracking->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Submit);
    // An anonymous account is always created in the service's base locale.
    auto create =
        IdentityService()->Create(std::nullopt, std::string(AuthenticationFlowSettings::kDefaultLocale),
                                  std::nullopt, std::nullopt, security, Settings()->CustomAttributes());
    const auto created = co_await create;
    if (created.IsSuccessful()) {
      const auto account = AccountDetails::From(created.SuccessValue(), std::nullopt);
      Log::Info("account created: {0}", AccountLogText(account));
      tracking->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Success);
      if (account) Context()->SaveAndSetSession(*account);
      co_return ResultType::Success(Account().value_or(AccountDetails()));
    }
    const auto info = created.ErrorInfo();
    const Category category = info->Error().Category;
    if (category != Category::SecurityChallenge) {
      tracking->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Fail,
                         CategoryName(category));
      co_return ResultType::Error(LoginErrorInfo{ToLoginError(category), std::nullopt},
                                  "Create account failed: " + CategoryName(category), info);
    }
    tracking->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Cancel);
    auto resolving = Context()->ResolveSecurityChallenge(ChallengeOf(info->Error()), std::nullopt);
    const auto resolved = co_await resolving;
    if (!resolved.IsSuccessful()) {
      const LoginErrorInfo error = resolved.ErrorValue();
      tracking->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Fail,
                         core::ToText(error.LoginError));
      co_return ResultType::Error(error, "Create account failed because of security challenge",
                                  resolved.ErrorInfo());
    }
    security = resolved.SuccessValue();
  }
}

CreateNewAccountCommand::ResultTask CreateNewAccountCommand::CreateWithCredentials() {
  const identity::LoginCredentials credentials = *loginCredentials_;
  const AuthMethod method = credentials.Type;
  const auto tracking = Tracking();
  tracking->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Submit);
  auto create = IdentityService()->Create(credentials, Settings()->Locale(), std::nullopt, std::nullopt,
                                          securityLoginCredentials_, Settings()->CustomAttributes());
  const auto created = co_await create;
  if (created.IsSuccessful()) co_return co_await AfterSecureCreation(created.SuccessValue());
  const auto info = created.ErrorInfo();
  const Category category = info->Error().Category;
  if (category == Category::SecurityChallenge) {
    tracking->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Cancel);
    auto resolving = Context()->ResolveSecurityChallenge(ChallengeOf(info->Error()), loginCredentials_);
    const auto resolved = co_await resolving;
    if (!resolved.IsSuccessful()) co_return ResultType::Error(resolved.ErrorInfo());
    auto retry = Launcher()->CreateNewAccount(loginCredentials_, resolved.SuccessValue());
    co_return co_await retry;
  }
  tracking->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Fail, CategoryName(category));
  co_return ResultType::Error(LoginErrorInfo{ToLoginError(category), credentials},
                              "Create account failed: " + CategoryName(category), info);
}

CreateNewAccountCommand::ResultTask CreateNewAccountCommand::AfterSecureCreation(
    const identity::AccountCreated& created) {
  const identity::LoginCredentials credentials = *loginCredentials_;
  Tracking()->FlowStep(credentials.Type, TrackFlowState::Create, TrackPromptAction::Success);
  const auto account = AccountDetails::From(created, std::nullopt);
  Log::Info("secure account created: {0}", AccountLogText(account));
  if (account) Context()->SaveAndSetSession(*account);
  if (credentials.Type == AuthMethod::VarloEmailUnverified && created.VerificationMethod) {
    const std::string identifier = credentials.Identifier.value_or("");
    if (*created.VerificationMethod == identity::VerificationMethod::Code) {
      auto prompt = Launcher()->PromptAuthCodeLoop(identifier, identity::AuthContext::Create);
      const auto code = co_await prompt;
      if (code.IsSuccessful() && code.SuccessValue()) {
        const identity::SecurityLoginCredentials security{identity::SecurityLoginType::VarloEmailAuth,
                                                          identifier, code.SuccessValue()->Secret};
        auto login = Launcher()->LoginAccount(Account(), security);
        co_return co_await login;
      }
    } else {
      Tracking()->EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::View);
      if (const auto callbacks = Settings()->AuthFlowCallbacks()) {
        auto sent = callbacks->OnVerificationLinkSent(identifier);
        co_await sent;
      }
      Tracking()->EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::Success);
    }
  }
  co_return ResultType::Success(Account().value_or(AccountDetails()));
}

// ---- FrictionlessAuthenticationCommand ----

FrictionlessAuthenticationCommand::ResultTask FrictionlessAuthenticationCommand::OnExecute() {
  platform::Task<OptionalCredentials> candidate = SsoStage();
  for (const auto& channel : LoginChannels()) {
    if (channel->SupportsFrictionless()) candidate = ChannelStage(candidate, channel);
  }
  return Decide(candidate);
}

platform::Task<OptionalCredentials> FrictionlessAuthenticationCommand::SsoStage() {
  const std::optional<SsoTokenInfo> stored = SsoTokenStore()->Get();
  if (!stored || !stored->SsoToken() || !stored->UserAccount() || Settings()->DisableSso())
    co_return std::nullopt;
  const AuthMethod method = AuthMethod::VarloSso;
  Tracking()->FlowStep(method, TrackFlowState::ConnectFrictionless, TrackPromptAction::Submit);
  const identity::LoginCredentials credentials{method, stored->UserAccount()->Id.ToString(),
                                               stored->SsoToken()->Token};
  auto asking = IdentityService()->UserAccountExists(credentials);
  const auto asked = co_await Settled(asking);
  if (asked.IsFaulted()) {
    Log::Error(FaultOf(asked), "login {0} failed frictionless login", MethodName(method));
    co_return std::nullopt;
  }
  if (asked.IsCanceled()) {
    Log::Info("login {0} canceled frictionless login", MethodName(method));
    co_return std::nullopt;
  }
  const auto& exists = asked.Result();
  if (!exists.IsSuccessful()) {
    Log::Info("login {0} failed frictionless login: {1}", MethodName(method), exists.ErrorInfo()->ToString());
    co_return std::nullopt;
  }
  if (!exists.SuccessValue()) {
    Log::Error("login {0} failed frictionless login: SsoToken does not have user account",
               MethodName(method));
    co_return std::nullopt;
  }
  // Counted as a success only once the token proved to have a user account.
  Tracking()->FlowStep(method, TrackFlowState::ConnectFrictionless, TrackPromptAction::Success);
  co_return credentials;
}

platform::Task<OptionalCredentials> FrictionlessAuthenticationCommand::ChannelStage(
    platform::Task<OptionalCredentials> previous, std::shared_ptr<LoginChannelTracked> channel) {
  const std::string method = MethodName(channel->AuthenticationMethod());
  const auto before = co_await Settled(previous);
  if (before.IsFaulted()) {
    Log::Error(FaultOf(before), "previous login failed parsing into tuple, moving onto {0}", method);
  } else if (!before.IsCanceled() && before.Result()) {
    co_return before.Result();
  }
  auto login = channel->LoginFrictionless();
  const auto done = co_await Settled(login);
  if (done.IsFaulted()) {
    Log::Error(FaultOf(done), "login {0} failed frictionless login", method);
    co_return std::nullopt;
  }
  if (done.IsCanceled()) {
    Log::Info("login {0} canceled frictionless login", method);
    co_return std::nullopt;
  }
  const ChannelLoginResult& result = done.Result();
  if (!result.IsSuccessful()) {
    Log::Info("login {0} failed or canceled frictionless login: {1}", method,
              core::ToText(result.ErrorValue().LoginChannelFailure));
    co_return std::nullopt;
  }
  co_return result.SuccessValue();
}

FrictionlessAuthenticationCommand::ResultTask FrictionlessAuthenticationCommand::Decide(
    platform::Task<OptionalCredentials> candidate) {
  const auto done = co_await Settled(candidate);
  const auto handler = Settings()->HandleFrictionlessRecovery();
  if (done.IsCanceled() || done.IsFaulted() || !done.Result() || !handler) {
    if (done.IsFaulted()) Log::Error(FaultOf(done), "Frictionless login failed with exception.");
    Log::Trace("failed at frictionless login, creating new");
    auto create = Launcher()->CreateNewAccount(std::nullopt, std::nullopt);
    co_return co_await create;
  }
  const identity::LoginCredentials credentials = *done.Result();
  const AuthMethod method = credentials.Type;
  Log::Trace("frictionless login successful, prompting game for option to recover");
  Tracking()->FlowStep(method, TrackFlowState::FrictionlessChoice, TrackPromptAction::View);
  auto choosing = handler(FrictionlessRecovery{method});
  const FrictionlessRecoveryChoice choice = co_await choosing;
  switch (choice) {
    case FrictionlessRecoveryChoice::Cancel: {
      Log::Trace("game denied account recover, creating new");
      Tracking()->FlowStep(method, TrackFlowState::FrictionlessChoice, TrackPromptAction::Cancel);
      auto create = Launcher()->CreateNewAccount(std::nullopt, std::nullopt);
      co_return co_await create;
    }
    case FrictionlessRecoveryChoice::RecoverOrCreateAttached: {
      Log::Trace("game requested account recover");
      Tracking()->FlowStep(method, TrackFlowState::FrictionlessChoice, TrackPromptAction::Success);
      auto recover = Launcher()->CreateOrRecoverAccount(credentials, true);
      co_return co_await recover;
    }
  }
  const std::string name = core::ToText(choice);
  Log::Trace("unknown FrictionlessRecoveryChoice enum: {0}.", name);
  Tracking()->FlowStep(method, TrackFlowState::FrictionlessChoice, TrackPromptAction::Fail,
                       "Unknown: " + name);
  co_return ResultType::Error(LoginErrorInfo{LoginError::Unknown, credentials},
                              core::Format("Unknown FrictionlessRecoveryChoice enum: {0}.", name));
}

// ---- LoginCommand ----

namespace kitcommands {

LoginCommand::ResultTask LoginCommand::OnExecute() {
  Log::Trace("Logging into account for Auth method: {0}, create if not found: {1}", MethodName(authMethod_),
             createGameAccountIfNotFound_);
  if (AuthenticationFlowUtils::IsVarloEmailAccount(authMethod_)) return LoginWithEmail();
  if (authMethod_ != AuthMethod::VarloSso) {
    const auto channels = LoginChannelsByAuthMethod();
    const auto found = channels.find(authMethod_);
    if (found == channels.end()) {
      return Completed(ResultType::Error(LoginErrorInfo{LoginError::ChannelNotConfigured, std::nullopt}));
    }
    return LoginChannel(found->second);
  }
  const std::optional<SsoTokenInfo> stored = SsoTokenStore()->Get();
  if (!stored || !stored->SsoToken()) {
    return Completed(ResultType::Error(LoginErrorInfo{LoginError::NoLoginAvailable, std::nullopt}));
  }
  return Launcher()->CreateOrRecoverAccount(
      identity::LoginCredentials{AuthMethod::VarloSso, std::nullopt, stored->SsoToken()->Token},
      createGameAccountIfNotFound_);
}

LoginCommand::ResultTask LoginCommand::LoginWithEmail() {
  auto flow = VarloAccountLoginFlow::OverLauncher(
      authMethod_, Tracking(), false, Launcher(),
      [create = createGameAccountIfNotFound_](CommandLauncher& launcher,
                                              const identity::LoginCredentials& credentials) {
        return launcher.CreateOrRecoverAccountWithEmail(credentials, create);
      });
  Settings()->AuthFlowCallbacks()->OnPromptUserAccountLogin(flow);
  auto waiting = flow->CompletionTask();
  const AttachResult outcome = co_await waiting;
  co_return ToLoginResult(outcome);
}

LoginCommand::ResultTask LoginCommand::LoginChannel(std::shared_ptr<LoginChannelTracked> channel) {
  auto login = channel->Login();
  const ChannelLoginResult result = co_await login;
  if (result.IsSuccessful()) {
    auto recover = Launcher()->CreateOrRecoverAccount(result.SuccessValue(), createGameAccountIfNotFound_);
    co_return co_await recover;
  }
  auto failure =
      AuthenticationFlowUtils::ToChannelLoginFailure(result.ErrorInfo(), channel->AuthenticationMethod());
  co_return ResultType::Error(std::move(failure.error), std::move(failure.message), std::move(failure.inner));
}

}  // namespace kitcommands

// ---- CreateOrRecoverAccountCommand ----

CreateOrRecoverAccountCommand::ResultTask CreateOrRecoverAccountCommand::OnExecute() {
  Log::Trace("CreateOrRecoverAccount loginCredentials={0} createGameAccountIfNotFound={1}",
             CredentialsLogText(loginCredentials_), createGameAccountIfNotFound_);
  if (!createGameAccountIfNotFound_) {
    auto recover = Launcher()->RecoverExistingAccount(loginCredentials_, std::nullopt, false);
    co_return co_await recover;
  }
  if (loginCredentials_ && loginCredentials_->Type == AuthMethod::VarloEmailUnverified) {
    auto create = Launcher()->CreateNewAccount(loginCredentials_, std::nullopt);
    co_return co_await create;
  }
  auto asking = IdentityService()->GameAccountExists(loginCredentials_);
  const auto exists = co_await asking;
  if (!exists.IsSuccessful()) {
    const auto info = exists.ErrorInfo();
    const Category category = info->Error().Category;
    co_return ResultType::Error(LoginErrorInfo{ToLoginError(category), loginCredentials_},
                                "GameAccountExists() request failed: " + CategoryName(category), info);
  }
  if (exists.SuccessValue()) {
    Log::Trace("Game account exists, recovering existing account with attached credentials: {0}.",
               CredentialsLogText(loginCredentials_));
    Tracking()->FlowStep(loginCredentials_->Type, TrackFlowState::AccountRecovery, TrackPromptAction::View);
    auto recover =
        Launcher()->RecoverExistingAccount(loginCredentials_, std::nullopt, createGameAccountIfNotFound_);
    co_return co_await recover;
  }
  Log::Trace("Game account does not exist, creating new with attached credentials: {0}.",
             CredentialsLogText(loginCredentials_));
  auto create = Launcher()->CreateNewAccount(loginCredentials_, std::nullopt);
  co_return co_await create;
}

// ---- CreateOrRecoverAccountWithEmailCommand ----

CreateOrRecoverAccountWithEmailCommand::ResultTask CreateOrRecoverAccountWithEmailCommand::OnExecute() {
  core::MultiPreconditions checks;
  checks.NotNullStruct(loginCredentials_, "LoginCredentials");
  checks.NotNullOrEmpty(loginCredentials_ ? loginCredentials_->Identifier : std::nullopt,
                        "LoginCredentials Identifier");
  if (!checks.IsSuccessful()) co_return co_await PreconditionErrorReturn();
  const auto verification = EmailVerification();
  if (!verification) co_return co_await PreconditionErrorReturn();
  const std::string email = *loginCredentials_->Identifier;
  auto verifying = verification->Login(email);
  const auto verified = co_await verifying;
  if (!verified.IsSuccessful()) {
    co_return ResultType::Error(AttachError(verified.ErrorValue()), verified.ErrorInfo()->Message());
  }
  const EmailVerificationResult& outcome = verified.SuccessValue();
  const AuthMethod method = outcome.loginCredentials.Type;
  const std::string optInContext = OptInDecisionContext(outcome.optInDecision);
  Tracking()->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Submit);
  auto recovering =
      Launcher()->CreateOrRecoverAccount(outcome.loginCredentials, createGameAccountIfNotFound_);
  const auto recovered = co_await recovering;
  if (!recovered.IsSuccessful()) {
    const auto info = recovered.ErrorInfo();
    Tracking()->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Fail,
                         core::ToText(info->Error().LoginError));
    co_return ResultType::Error(AttachError(info->Error()), info->Message(), info);
  }
  Tracking()->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Success, optInContext);
  if (outcome.creatingAccount)
    commands::SaveEmailContact(MessagingService(), Settings()->Locale(), email, outcome.optInDecision);
  co_return ResultType::Success(recovered.SuccessValue());
}

void commands::SaveEmailContact(const std::shared_ptr<kit::messaging::MessagingServiceBase>& messaging,
                                const std::string& locale, const std::string& email,
                                std::optional<bool> optIn) {
  // Nobody waits for it: its failure is only logged.
  (void)messaging->SaveEmailContact(email, locale, optIn, std::nullopt)
      .ContinueWith([](const platform::Task<core::Result<kit::messaging::SaveEmailContactError>>& done) {
        if (done.IsFaulted() || done.IsCanceled()) {
          if (done.IsFaulted()) done.MarkExceptionObserved();
          return;
        }
        const auto& saved = done.Result();
        if (!saved.IsSuccessful())
          Log::Error("Save Email Contact Failed - {0}", core::ToText(saved.ErrorValue()));
      });
}

}  // namespace kavrik::login
