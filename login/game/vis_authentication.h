// VisAuthenticationService: the game's one door to the account kit. The login screen, its
// single-sign-on offer and the settings screen call this facade, never the account flow itself.
// It runs the flow's sign-in, attach and logout operations and turns their outcomes into small
// results with a ready-to-show localized message; it applies the game's fallbacks (a guest
// sign-in whose stored accounts became useless clears the store and starts over; an attach that
// meets another account asks the player whether to switch); and it is the flow's prompt callbacks,
// keeping the latest e-mail and auth-code prompts and announcing them through four events.
//
// AuthenticationHelpers are the stateless rules behind it: the guest account to reuse, the mapping
// of the game's sign-in methods to the kit's and the player-facing error messages.
//
// One instance per run; the values it reads through its dependencies are fetched each time, never
// cached. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "core/storage/preferences_base.h"
#include "login/accounts/account_stores.h"
#include "login/accounts/authentication_flow.h"
#include "login/accounts/flow_settings.h"
#include "login/accounts/flow_tracking.h"
#include "login/accounts/login_channels.h"
#include "login/game/login_hash.h"
#include "net/rest/i_web_service.h"
#include "net/rest/rest_models.h"
#include "platform/common/event.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::login {

// The game's sign-in methods are the kit's: the screens offer the ones
// AuthenticationHelpers::GetAuthenticationMethod passes through, and MethodName names them.
using LoginAuthenticationMethod = kit::identity::AuthenticationMethod;

class AuthenticationErrorMessage {
 public:
  AuthenticationErrorMessage(std::string rawErrorMessage, std::string formattedErrorMessage)
      : raw_(std::move(rawErrorMessage)), formatted_(std::move(formattedErrorMessage)) {}
  const std::string& RawErrorMessage() const { return raw_; }
  const std::string& FormattedErrorMessage() const { return formatted_; }

 private:
  std::string raw_;
  std::string formatted_;
};

enum class AuthenticationResultState : std::int32_t { Success = 0, Error = 1, Cancelled = 2 };

struct VisAuthenticationResult {
  explicit VisAuthenticationResult(bool success)
      : State(success ? AuthenticationResultState::Success : AuthenticationResultState::Error) {}
  VisAuthenticationResult(AuthenticationResultState state, std::optional<AuthenticationErrorMessage> message)
      : State(state), ErrorMessage(std::move(message)) {}
  bool IsSuccessful() const { return State == AuthenticationResultState::Success; }

  AuthenticationResultState State;
  std::optional<AuthenticationErrorMessage> ErrorMessage;
};

enum class AccountAttachState : std::int32_t {
  SuccessAttach = 0,
  LoginWithRecoveredAccount = 1,
  LoginErrorWithRecoveredAccount = 2,
  KeepPlayingCurrentAccount = 3,
  ErrorLogin = 4,
  CancelLogin = 5,
};

struct VisAccountAttachResult {
  VisAccountAttachResult(AccountAttachState state, std::optional<AuthenticationErrorMessage> message)
      : State(state), ErrorMessage(std::move(message)) {}

  AccountAttachState State;
  std::optional<AuthenticationErrorMessage> ErrorMessage;
};

// The pending create-account confirmation; only the first answer counts.
class ConfirmEmailFlowBase {
 public:
  platform::TaskCompletionSource<ConfirmCreateResult>& ConfirmEmailTaskCompletionSource() { return source_; }
  void SetConfirmResult(bool confirmed) {
    source_.TrySetResult(ConfirmCreateResult{confirmed, std::nullopt});
  }

 private:
  platform::TaskCompletionSource<ConfirmCreateResult> source_;
};

struct VisConstants {
  static constexpr bool FrictionlessAutoLogin = true;
  static constexpr bool DisableSso = false;
  static constexpr bool DisableCaptcha = true;
  static bool ShowSiwa() { return false; }
  static constexpr bool RecoverAbandonedAnonymousAccounts = true;
};

class AuthenticationHelpers {
 public:
  using AuthenticationMethod = kit::identity::AuthenticationMethod;

  static std::optional<AccountDetails> GetLastUsedAnonymousAccount(AccountStoreBase& accountStore);
  // The kit method a sign-in with `method` asks the flow for: the e-mail methods, Facebook, Game
  // Center, Play Games and Sign in with Apple as they are; any other, the stored SSO token.
  static AuthenticationMethod GetAuthenticationMethod(LoginAuthenticationMethod method);
  static std::string DisplayName(AuthenticationMethod method);
  static AuthenticationErrorMessage GetErrorMessage(AuthenticationMethod authMethod,
                                                    const LoginErrorInfo& loginErrorInfo);
  static AuthenticationErrorMessage GetEmailSubmitErrorMessage(const LoginErrorInfo& errorInfo);
  static AuthenticationErrorMessage GetCodeSubmitErrorMessage(AuthSecretError error);
  static bool ShouldRemoveAccountFromAccountStore(LoginError error);

  // Player-facing texts by localization key; the app's localization unless a test replaces it.
  static std::function<std::string(const std::string&)>& Localize();
};

using PromptRecoverCallback = std::function<void(std::shared_ptr<platform::TaskCompletionSource<bool>>,
                                                 const std::string& playerId, const std::string& name)>;
using FetchPlayerSummaryCallback =
    std::function<void(const std::shared_ptr<net::rest::FetchPlayerSummaryResponse>&)>;

class IVisAuthenticationService {
 public:
  virtual ~IVisAuthenticationService() = default;
  virtual platform::Event<>& OnPromptUserAccountLoginTriggered() = 0;
  virtual platform::Event<>& OnPromptAuthCodeTriggered() = 0;
  virtual platform::Event<std::shared_ptr<ConfirmEmailFlowBase>, std::string>& OnConfirmEmailTriggered() = 0;
  virtual platform::Event<std::string>& OnVerificationLinkSentTriggered() = 0;
  virtual std::string AuthCodeIdentifier() = 0;
  virtual std::optional<kit::identity::SsoToken> SsoToken() = 0;
  virtual bool HasSsoToken() = 0;
  virtual bool ShouldShowSsoPopup() = 0;
  virtual std::optional<std::string> SsoTokenIdentifier() = 0;
  virtual bool IsAccountVerified() = 0;
  virtual bool IsAccountSecuredByEmail() = 0;
  virtual platform::Task<VisAuthenticationResult> LoginWithLastUsedAccountOrCreateNewAnonymous() = 0;
  virtual platform::Task<VisAuthenticationResult> LoginAnonymous() = 0;
  virtual platform::Task<VisAuthenticationResult> LoginWithAuthMethod(LoginAuthenticationMethod method) = 0;
  virtual platform::Task<VisAccountAttachResult> AttachAccount(
      LoginAuthenticationMethod method, FetchPlayerSummaryCallback onFetchPlayerSummary,
      PromptRecoverCallback onPromptRecover) = 0;
  virtual platform::Task<VisAuthenticationResult> SubmitEmail(const std::string& email) = 0;
  virtual platform::Task<VisAuthenticationResult> SubmitCode(const std::string& code) = 0;
  virtual platform::Task<bool> Logout() = 0;
  virtual platform::Task<void> ResendAuthCode() = 0;
  virtual void CancelAuthCode() = 0;
  virtual void CancelLoginFlow() = 0;
};

// Where the facade reads the kit's current objects; each getter is called when its value is needed.
struct VisAuthenticationDependencies {
  std::function<std::shared_ptr<AuthenticationFlowBase>()> Flow;
  std::function<std::shared_ptr<AccountStoreBase>()> AccountStore;
  std::function<std::optional<login::SsoTokenInfo>()> SsoTokenInfo;
  std::function<std::shared_ptr<AuthenticationFlowTrackingBase>()> Tracking;
  std::function<std::vector<std::shared_ptr<LoginChannelBase>>()> LoginChannels;
  std::function<std::shared_ptr<core::PreferencesBase>()> Preferences;
  std::function<std::shared_ptr<app::reporting::ICrashReporter>()> CrashReporter;
  std::function<std::shared_ptr<net::rest::IWebService>()> WebService;
  std::function<std::string()> DeviceUniqueIdentifier;
  // The player summary's hash, the web login's rule (its salt is never logged).
  LoginHashRule LoginHash;
};

// Shared use only (std::make_shared): a pending attach holds the facade weakly.
class VisAuthenticationService final : public AuthenticationFlowCallbacksBase,
                                       public IVisAuthenticationService,
                                       public std::enable_shared_from_this<VisAuthenticationService> {
 public:
  explicit VisAuthenticationService(VisAuthenticationDependencies dependencies);

  // Flow callbacks.
  void OnPromptUserAccountLogin(std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) override;
  platform::Task<SecurityMethodChoice> OnHandleSecurityChallenge(
      const std::string& identifier, const kit::identity::SecurityChallengeInfo& info) override;
  void OnPromptAuthCode(std::shared_ptr<VarloAccountAuthCodeFlowBase> authCodeFlow) override;
  void OnPromptEmailChange(std::shared_ptr<VarloAccountLoginFlowBase> loginFlow) override;
  void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) override;
  platform::Task<ConfirmCreateResult> OnConfirmCreateAccount(const std::string& emailAddress,
                                                             bool displayOptIn) override;
  platform::Task<void> OnVerificationLinkSent(const std::string& emailAddress) override;

  platform::Event<>& OnPromptUserAccountLoginTriggered() override { return onPromptUserAccountLogin_; }
  platform::Event<>& OnPromptAuthCodeTriggered() override { return onPromptAuthCode_; }
  platform::Event<std::shared_ptr<ConfirmEmailFlowBase>, std::string>& OnConfirmEmailTriggered() override {
    return onConfirmEmail_;
  }
  platform::Event<std::string>& OnVerificationLinkSentTriggered() override { return onVerificationLinkSent_; }
  std::string AuthCodeIdentifier() override;
  std::optional<kit::identity::SsoToken> SsoToken() override;
  bool HasSsoToken() override;
  bool ShouldShowSsoPopup() override;
  std::optional<std::string> SsoTokenIdentifier() override;
  bool IsAccountVerified() override;
  bool IsAccountSecuredByEmail() override;
  platform::Task<VisAuthenticationResult> LoginWithLastUsedAccountOrCreateNewAnonymous() override;
  platform::Task<VisAuthenticationResult> LoginAnonymous() override;
  platform::Task<VisAuthenticationResult> LoginWithAuthMethod(LoginAuthenticationMethod method) override;
  platform::Task<VisAccountAttachResult> AttachAccount(LoginAuthenticationMethod method,
                                                       FetchPlayerSummaryCallback onFetchPlayerSummary,
                                                       PromptRecoverCallback onPromptRecover) override;
  platform::Task<VisAuthenticationResult> SubmitEmail(const std::string& email) override;
  platform::Task<VisAuthenticationResult> SubmitCode(const std::string& code) override;
  platform::Task<bool> Logout() override;
  platform::Task<void> ResendAuthCode() override;
  void CancelAuthCode() override;
  void CancelLoginFlow() override;

  platform::Task<VisAuthenticationResult> LoginWithSso();
  platform::Task<void> Logout(kit::identity::AuthenticationMethod authMethod);
  platform::Task<std::shared_ptr<net::rest::FetchPlayerSummaryResponse>> FetchPlayerSummary(
      const std::optional<AttachConflict>& conflict);
  static platform::Task<bool> PromptRecoverFlow(
      const std::optional<AttachConflict>& conflict,
      const std::shared_ptr<net::rest::FetchPlayerSummaryResponse>& response,
      const PromptRecoverCallback& onPromptRecover);

 private:
  platform::Task<VisAccountAttachResult> RecoverFromConflict(AttachConflict conflict,
                                                             kit::identity::AuthenticationMethod authMethod,
                                                             FetchPlayerSummaryCallback onFetchPlayerSummary,
                                                             PromptRecoverCallback onPromptRecover);
  platform::Task<VisAccountAttachResult> OnAttached(const AttachResult& outcome,
                                                    kit::identity::AuthenticationMethod authMethod,
                                                    const FetchPlayerSummaryCallback& onFetchPlayerSummary,
                                                    const PromptRecoverCallback& onPromptRecover);
  std::optional<AccountDetails> CurrentAccount() const;
  // The kit's flow; none (with an Error line naming `operation`) while the kit has no flow.
  std::shared_ptr<AuthenticationFlowBase> Flow(std::string_view operation) const;

  VisAuthenticationDependencies deps_;
  std::shared_ptr<VarloAccountLoginFlowBase> loginFlow_;
  std::shared_ptr<VarloAccountAuthCodeFlowBase> authCodeFlow_;
  std::shared_ptr<ConfirmEmailFlowBase> confirmEmailFlowBase_;
  platform::Event<> onPromptUserAccountLogin_;
  platform::Event<> onPromptAuthCode_;
  platform::Event<std::shared_ptr<ConfirmEmailFlowBase>, std::string> onConfirmEmail_;
  platform::Event<std::string> onVerificationLinkSent_;
};

}  // namespace kavrik::login
