// AuthenticationFlowBase and AuthenticationFlow: the account kit's entry point. The game's login
// facade calls it to sign the player in, create an account, attach a sign-in method, recover,
// verify or change the e-mail address, and log out. The flow checks its preconditions, picks the
// command and launches it through the context's launcher.
//
// Every operation answers a task of a Result and never throws for input or service errors. A
// failed precondition (an absent argument; the flow disposed, for every operation but Impersonate,
// RecoverWithCredentials and Logout) answers at once with the operation's Preconditions error and
// makes no request. Trace lines name the road taken ("logging in default flow", "creating new",
// ...).
//
// Built once by the container and kept for the run. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "login/accounts/flow_context.h"

namespace kavrik::login {

class AuthenticationFlowBase {
 public:
  using VerifyTask = platform::Task<core::Result<AccountDetails, VerifyErrorInfo>>;
  using ImpersonateTask = platform::Task<core::Result<AccountDetails, ImpersonateError>>;
  using ChannelList = std::vector<std::shared_ptr<LoginChannelBase>>;

  virtual ~AuthenticationFlowBase() = default;
  void Dispose() { Dispose(true); }
  virtual LoginTask Login(bool frictionlessRecover) = 0;
  virtual LoginTask Login(const std::optional<AccountDetails>& account) = 0;
  virtual LoginTask Login(kit::identity::AuthenticationMethod authMethod,
                          bool createGameAccountIfNotFound) = 0;
  virtual LoginTask Login(const std::optional<kit::identity::SsoToken>& ssoToken,
                          bool createGameAccountIfNotFound) = 0;
  virtual LoginTask Login(const std::optional<kit::identity::LoginCredentials>& loginCredentials,
                          bool createGameAccountIfNotFound) = 0;
  virtual LoginTask LoginNew(bool frictionlessRecover) = 0;
  virtual LoginTask LoginExisting() = 0;
  virtual AttachTask Attach(kit::identity::AuthenticationMethod authMethod) = 0;
  virtual AttachTask Attach(const std::optional<kit::identity::SsoToken>& ssoToken) = 0;
  virtual ImpersonateTask Impersonate(const std::optional<kit::identity::AccountImpersonated>& account) = 0;
  virtual LoginTask RecoverWithCredentials(
      const std::optional<kit::identity::InstallCredentials>& credentials) = 0;
  virtual AttachTask UpdateEmail() = 0;
  virtual VerifyTask VerifyAccount() = 0;
  virtual platform::Task<LogoutResult> Logout() = 0;
  // A new list of the tracked channels.
  virtual ChannelList LoginChannels() const = 0;
  virtual std::optional<AccountDetails> Account() const = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class AuthenticationFlow final : public AuthenticationFlowBase,
                                 public ISecurityChallengeResolver,
                                 public IAuthenticationStore {
 public:
  using AuthenticationFlowBase::Dispose;

  // All eight parts must be present; otherwise a failed precondition names the first missing one
  // and the flow keeps no context (every operation then answers its Preconditions error).
  explicit AuthenticationFlow(AuthenticationFlowParts parts);
  ~AuthenticationFlow() override { Dispose(true); }

  LoginTask Login(bool frictionlessRecover) override;
  LoginTask Login(const std::optional<AccountDetails>& account) override;
  LoginTask Login(kit::identity::AuthenticationMethod authMethod, bool createGameAccountIfNotFound) override;
  LoginTask Login(const std::optional<kit::identity::SsoToken>& ssoToken,
                  bool createGameAccountIfNotFound) override;
  LoginTask Login(const std::optional<kit::identity::LoginCredentials>& loginCredentials,
                  bool createGameAccountIfNotFound) override;
  LoginTask LoginNew(bool frictionlessRecover) override;
  LoginTask LoginExisting() override;
  AttachTask Attach(kit::identity::AuthenticationMethod authMethod) override;
  AttachTask Attach(const std::optional<kit::identity::SsoToken>& ssoToken) override;
  ImpersonateTask Impersonate(const std::optional<kit::identity::AccountImpersonated>& account) override;
  LoginTask RecoverWithCredentials(
      const std::optional<kit::identity::InstallCredentials>& credentials) override;
  AttachTask UpdateEmail() override;
  VerifyTask VerifyAccount() override;
  platform::Task<LogoutResult> Logout() override;
  ChannelList LoginChannels() const override;
  std::optional<AccountDetails> Account() const override;

  SecurityTask ResolveSecurityChallenge(
      const kit::identity::SecurityChallengeInfo& info,
      const std::optional<kit::identity::LoginCredentials>& credentials) override;
  void SaveAndSetSession(const AccountDetails& account) override;

  const std::shared_ptr<AuthenticationFlowContext>& Context() const { return context_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  // The launcher when the flow is usable (built and, where `checkDisposed`, not disposed).
  std::shared_ptr<CommandLauncher> Launcher(bool checkDisposed = true) const;

  std::shared_ptr<AuthenticationFlowContext> context_;
  bool isDisposed_ = false;
};

}  // namespace kavrik::login
