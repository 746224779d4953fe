// The attach and account recovery commands.
#include <string>
#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/text/string_util.h"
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
using commands::CategoryName;
using commands::ChallengeOf;
using commands::RemotePlayerOf;
using commands::ToLoginError;

namespace {

AttachError Right(LoginError error, std::optional<identity::LoginCredentials> credentials = std::nullopt) {
  return AttachError(LoginErrorInfo{error, std::move(credentials)});
}

// A conflict needs the credentials; without them only the login error side can say what failed.
AttachError Conflict(const std::optional<identity::LoginCredentials>& credentials,
                     std::optional<kit::Pid> player) {
  const auto conflict = AttachConflict::Create(credentials, player);
  if (!conflict) return Right(LoginError::UnresolvableAttachConflict, credentials);
  return AttachError::Left(*conflict);
}

}  // namespace

// ---- AttachCommand ----

AttachCommand::ResultTask AttachCommand::OnExecute() {
  if (Impersonating()) return Completed(ResultType::Error(Right(LoginError::Impersonating)));
  if (!static_cast<bool>(core::Preconditions::NotNullStruct(Account(), "Account")))
    return PreconditionErrorReturn();
  if (AuthenticationFlowUtils::IsVarloEmailAccount(authMethod_)) {
    auto flow = VarloAccountLoginFlow::OverLauncher(
        authMethod_, Tracking(), false, Launcher(),
        [](CommandLauncher& launcher, const identity::LoginCredentials& credentials) {
          return launcher.AttachEmail(credentials);
        });
    Settings()->AuthFlowCallbacks()->OnPromptUserAccountLogin(flow);
    return flow->CompletionTask();
  }
  if (authMethod_ != AuthMethod::VarloSso) {
    const auto channels = LoginChannelsByAuthMethod();
    const auto found = channels.find(authMethod_);
    if (found == channels.end()) return Completed(ResultType::Error(Right(LoginError::ChannelNotConfigured)));
    return AttachChannel(found->second);
  }
  const std::optional<SsoTokenInfo> stored = SsoTokenStore()->Get();
  if (!stored || !stored->SsoToken())
    return Completed(ResultType::Error(Right(LoginError::NoLoginAvailable)));
  return Launcher()->AttachByCredentials(
      identity::LoginCredentials{AuthMethod::VarloSso, std::nullopt, stored->SsoToken()->Token},
      std::nullopt);
}

AttachCommand::ResultTask AttachCommand::AttachChannel(std::shared_ptr<LoginChannelTracked> channel) {
  auto login = channel->Login();
  const ChannelLoginResult result = co_await login;
  if (result.IsSuccessful()) {
    auto attach = Launcher()->AttachByCredentials(result.SuccessValue(), std::nullopt);
    co_return co_await attach;
  }
  auto failure =
      AuthenticationFlowUtils::ToChannelLoginFailure(result.ErrorInfo(), channel->AuthenticationMethod());
  co_return ResultType::Error(AttachError(std::move(failure.error)), std::move(failure.message),
                              std::move(failure.inner));
}

// ---- AttachByCredentialsCommand ----

AttachByCredentialsCommand::ResultTask AttachByCredentialsCommand::OnExecute() {
  std::shared_ptr<LoginChannelBase> channel;
  if (loginCredentials_) {
    const auto channels = LoginChannelsByAuthMethod();
    if (const auto found = channels.find(loginCredentials_->Type); found != channels.end())
      channel = found->second;
  }
  auto attempt = Attempt();
  const Outcome outcome = co_await attempt;
  if (!outcome.logoutChannel) co_return outcome.result;
  auto ensured =
      AuthenticationFlowUtils::EnsureChannelLogoutOnFailure(ResultTask::FromResult(outcome.result), channel);
  co_return co_await ensured;
}

platform::Task<AttachByCredentialsCommand::Outcome> AttachByCredentialsCommand::Attempt() {
  const std::optional<AccountDetails> current = Account();
  if (!current) co_return Outcome{AttachPreconditionError(), false};
  auto attach =
      IdentityService()->Attach(current->InstallCredentials(), loginCredentials_, Settings()->Locale(),
                                std::nullopt, securityLoginCredentials_, Settings()->CustomAttributes());
  const auto attached = co_await attach;
  if (attached.IsSuccessful()) co_return co_await Attached(attached.SuccessValue());
  co_return co_await Refused(attached.ErrorInfo());
}

platform::Task<AttachByCredentialsCommand::Outcome> AttachByCredentialsCommand::Attached(
    const identity::AccountUpdated& updated) {
  const std::optional<AccountDetails> account = AccountDetails::From(updated, Account());
  Log::Info("account secured: {0}", AccountLogText(account));
  if (account) Context()->SaveAndSetSession(*account);
  const bool unverifiedEmail =
      loginCredentials_ && loginCredentials_->Type == AuthMethod::VarloEmailUnverified;
  if (!unverifiedEmail || !updated.VerificationMethod) {
    co_return Outcome{ResultType::Success(Account().value_or(AccountDetails())), false};
  }
  const std::string identifier = loginCredentials_->Identifier.value_or("");
  if (*updated.VerificationMethod == identity::VerificationMethod::Code) {
    auto prompt = Launcher()->PromptAuthCodeLoop(identifier, identity::AuthContext::Create);
    const auto code = co_await prompt;
    // The method is attached either way; an unproven address only stays unverified.
    if (!code.IsSuccessful() || !code.SuccessValue()) {
      co_return Outcome{ResultType::Success(Account().value_or(AccountDetails())), false};
    }
    const identity::SecurityLoginCredentials security{identity::SecurityLoginType::VarloEmailAuth, identifier,
                                                      code.SuccessValue()->Secret};
    auto login = Launcher()->LoginAccount(Account(), security);
    const LoginResult refreshed = co_await login;
    if (refreshed.IsSuccessful()) co_return Outcome{ResultType::Success(refreshed.SuccessValue()), false};
    const auto info = refreshed.ErrorInfo();
    co_return Outcome{ResultType::Error(Right(info->Error().LoginError, loginCredentials_),
                                        "Error while refreshing token to validate the account.", info),
                      true};
  }
  Tracking()->EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::View);
  auto sent = Settings()->AuthFlowCallbacks()->OnVerificationLinkSent(identifier);
  co_await sent;
  Tracking()->EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::Success);
  co_return Outcome{ResultType::Success(Account().value_or(AccountDetails())), false};
}

platform::Task<AttachByCredentialsCommand::Outcome> AttachByCredentialsCommand::Refused(
    std::shared_ptr<core::ErrorInfo<identity::IdentityServiceError>> info) {
  const Category category = info->Error().Category;
  const LoginError loginError = ToLoginError(category);
  switch (category) {
    case Category::ExtLoginAttachedToDifferentAccount: {
      const std::optional<kit::Pid> player = RemotePlayerOf(info->Error());
      Log::Info("Attach failed due to conflicting game state for player ID: {0}",
                player ? player->ToString() : std::string("null"));
      co_return Outcome{
          ResultType::Error(Conflict(loginCredentials_, player),
                            "Attach failed due to conflicting game state with " + CategoryName(category),
                            info),
          false};
    }
    case Category::AuthMethodAlreadyAttached: {
      const std::optional<AccountDetails> current = Account();
      if (current && current->UserAccount()) {
        auto asking = IdentityService()->Info(loginCredentials_, Settings()->CustomAttributes());
        const auto owner = co_await asking;
        if (owner.IsSuccessful() && owner.SuccessValue().UserAccount &&
            owner.SuccessValue().UserAccount->Id == current->UserAccount()->Id) {
          co_return Outcome{ResultType::Success(Account().value_or(AccountDetails())), false};
        }
      }
      co_return Outcome{ResultType::Error(Right(LoginError::AuthMethodAlreadyAttached, loginCredentials_),
                                          "Login already bound to account under different snuid.", info),
                        true};
    }
    case Category::SecurityChallenge: {
      auto resolving = Context()->ResolveSecurityChallenge(ChallengeOf(info->Error()), std::nullopt);
      const auto resolved = co_await resolving;
      if (resolved.IsSuccessful()) {
        auto retry = Launcher()->AttachByCredentials(loginCredentials_, resolved.SuccessValue());
        co_return Outcome{co_await retry, false};
      }
      co_return Outcome{
          ResultType::Error(AttachError(resolved.ErrorValue()),
                            "Attach account failed because of security challenge.", resolved.ErrorInfo()),
          true};
    }
    case Category::LoginAttachedToDifferentUserAccount:
      co_return Outcome{ResultType::Error(Conflict(loginCredentials_, RemotePlayerOf(info->Error())),
                                          "Login is already attached to a different user account.", info),
                        false};
    default:
      co_return Outcome{ResultType::Error(Right(loginError, loginCredentials_),
                                          "Attach failed with: " + info->Message(), info),
                        true};
  }
}

// ---- AttachEmailCommand ----

AttachEmailCommand::ResultTask AttachEmailCommand::OnExecute() {
  core::MultiPreconditions checks;
  checks.NotNullStruct(loginCredentials_, "LoginCredentials");
  checks.NotNullOrEmpty(loginCredentials_ ? loginCredentials_->Identifier : std::nullopt,
                        "loginCredentials identifier");
  if (!checks.IsSuccessful()) co_return co_await PreconditionErrorReturn();
  const auto verification = EmailVerification();
  if (!verification) co_return co_await PreconditionErrorReturn();
  const std::string email = *loginCredentials_->Identifier;
  auto verifying = verification->Attach(email);
  const auto verified = co_await verifying;
  if (!verified.IsSuccessful()) {
    co_return ResultType::Error(AttachError(verified.ErrorValue()), verified.ErrorInfo()->Message());
  }
  const EmailVerificationResult& outcome = verified.SuccessValue();
  loginCredentials_ = outcome.loginCredentials;
  const AuthMethod method = outcome.loginCredentials.Type;
  const std::string optInContext = OptInDecisionContext(outcome.optInDecision);
  Tracking()->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Submit);
  auto attaching = Launcher()->AttachByCredentials(outcome.loginCredentials, std::nullopt);
  const AttachResult attached = co_await attaching;
  if (!attached.IsSuccessful()) {
    const auto info = attached.ErrorInfo();
    const std::string context =
        info->Error().Match([](const AttachConflict&) { return std::string("AttachConflict"); },
                            [](const LoginErrorInfo& error) { return core::ToText(error.LoginError); });
    Tracking()->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Fail, context);
    co_return ResultType::Error(info);
  }
  Tracking()->FlowStep(method, TrackFlowState::Create, TrackPromptAction::Success, optInContext);
  if (outcome.creatingAccount)
    commands::SaveEmailContact(MessagingService(), Settings()->Locale(), email, outcome.optInDecision);
  co_return attached;
}

// ---- RecoverExistingAccountCommand ----

RecoverExistingAccountCommand::ResultTask RecoverExistingAccountCommand::OnExecute() {
  if (!static_cast<bool>(core::Preconditions::NotNullStruct(loginCredentials_, "loginCredentials"))) {
    co_return co_await PreconditionErrorReturn();
  }
  Log::Trace(core::Format("RecoverExistingAccount loginCredentials={0} securityLoginCredentials={1} ",
                          CredentialsLogText(loginCredentials_),
                          securityLoginCredentials_ ? "present" : "null") +
             core::Format("createGameAccountIfNotFound={0}", createGameAccountIfNotFound_));
  const identity::LoginCredentials credentials = *loginCredentials_;
  const AuthMethod method = credentials.Type;
  if (AuthenticationFlowUtils::IsVarloEmailAccount(method) &&
      core::StringUtil::IsNullOrWhiteSpace(credentials.Secret)) {
    Log::Error("Invalid login credentials {0} for account recovery.", CredentialsLogText(credentials));
    Tracking()->FlowStep(method, TrackFlowState::AccountRecovery, TrackPromptAction::Fail,
                         std::string("Invalid login credentials"));
    co_return ResultType::Error(LoginErrorInfo{LoginError::Unknown, credentials},
                                "Invalid login credentials for account recovery.");
  }
  Tracking()->FlowStep(method, TrackFlowState::AccountRecovery, TrackPromptAction::Submit);
  auto recover = IdentityService()->Recover(credentials, Settings()->Locale(), std::nullopt, std::nullopt,
                                            securityLoginCredentials_, Settings()->CustomAttributes());
  const auto recovered = co_await recover;
  if (!recovered.IsSuccessful()) co_return co_await Refused(recovered.ErrorInfo());
  const auto account = AccountDetails::From(recovered.SuccessValue(), std::nullopt);
  Log::Info("account recovered: {0}", AccountLogText(account));
  Tracking()->FlowStep(method, TrackFlowState::AccountRecovery, TrackPromptAction::Success);
  if (account) Context()->SaveAndSetSession(*account);
  co_return ResultType::Success(Account().value_or(AccountDetails()));
}

RecoverExistingAccountCommand::ResultTask RecoverExistingAccountCommand::Refused(
    std::shared_ptr<core::ErrorInfo<identity::IdentityServiceError>> info) {
  const identity::LoginCredentials credentials = *loginCredentials_;
  const AuthMethod method = credentials.Type;
  const Category category = info->Error().Category;
  if (category == Category::NotFound && createGameAccountIfNotFound_) {
    auto create = Launcher()->CreateNewAccount(loginCredentials_, securityLoginCredentials_);
    co_return co_await create;
  }
  if (category == Category::SecurityChallenge) {
    auto resolving = Context()->ResolveSecurityChallenge(ChallengeOf(info->Error()), std::nullopt);
    const auto resolved = co_await resolving;
    if (resolved.IsSuccessful()) {
      Tracking()->FlowStep(method, TrackFlowState::AccountRecovery, TrackPromptAction::Cancel);
      // The retry never creates: the challenge proved an account exists.
      auto retry = Launcher()->RecoverExistingAccount(loginCredentials_, resolved.SuccessValue(), false);
      co_return co_await retry;
    }
    const auto failure = resolved.ErrorInfo();
    Tracking()->FlowStep(method, TrackFlowState::AccountRecovery, TrackPromptAction::Fail,
                         failure->Message());
    if (failure->Error().LoginError == LoginError::UndeliverableEmailAddress) {
      co_return ResultType::Error(
          LoginErrorInfo{LoginError::RecoveringUndeliverableEmailAddress, failure->Error().LoginCredentials},
          failure->Message());
    }
    co_return ResultType::Error(failure);
  }
  const LoginError loginError = category == Category::UndeliverableEmailAddress
                                    ? LoginError::RecoveringUndeliverableEmailAddress
                                    : ToLoginError(category);
  Log::Info("Recover account with ({0},{1}) failed with: {2}.", MethodName(method),
            credentials.Identifier.value_or("null"), CategoryName(category));
  Tracking()->FlowStep(method, TrackFlowState::AccountRecovery, TrackPromptAction::Fail,
                       CategoryName(category));
  co_return ResultType::Error(LoginErrorInfo{loginError, credentials},
                              "Error while attempting to recover the account:" + CategoryName(category),
                              info);
}

// ---- RecoverWithCredentialsCommand ----

RecoverWithCredentialsCommand::ResultTask RecoverWithCredentialsCommand::OnExecute() {
  Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::RecoverWithCredentials,
                       TrackPromptAction::Submit);
  auto recover =
      IdentityService()->RecoverWithCredentials(installCredentials_, Settings()->CustomAttributes());
  const auto recovered = co_await recover;
  if (recovered.IsSuccessful()) {
    Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::RecoverWithCredentials,
                         TrackPromptAction::Success);
    const auto account = AccountDetails::From(recovered.SuccessValue(), Account());
    if (account) Context()->SaveAndSetSession(*account);
    co_return ResultType::Success(Account().value_or(AccountDetails()));
  }
  const auto info = recovered.ErrorInfo();
  const Category category = info->Error().Category;
  Log::Info("Failed to recover account with install credentials.");
  Tracking()->FlowStep(TrackVisAccount::GameAccount, TrackFlowState::RecoverWithCredentials,
                       TrackPromptAction::Fail, CategoryName(category));
  if (category == Category::SecurityChallenge) {
    co_return ResultType::Error(
        LoginErrorInfo{LoginError::Preconditions, std::nullopt},
        "Received Security Challenge. The account is not anonymous. Call Login method instead.", info);
  }
  co_return ResultType::Error(LoginErrorInfo{ToLoginError(category), std::nullopt},
                              "Error while attempting to recover the account.", info);
}

}  // namespace kavrik::login
