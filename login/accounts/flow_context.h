// AuthenticationFlowContext: the state the account flow shares with all its commands: the
// settings, the account and SSO token stores, the tracking, the identity and messaging services,
// the service client, the tracked login channels (as a list and keyed by method), the e-mail
// verification, the impersonating flag, the command launcher and the current account.
//
// The current account is set by SaveAndSetSession (stored, its SSO token kept, the service
// client's session made from it) or ImpersonateSession (nothing stored) and cleared by
// ClearSession. RemoveAccountCredentials forgets a stored account; for the current account it logs
// the player out instead. Dispose only marks the context disposed: the commands check the flag.
//
// Made with Create (the launcher holds the context weakly). Main thread; nothing is locked: the
// commands run interleaved on it and the last one to save a session decides the current account.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "kit/common/service_client_base.h"
#include "kit/identity/identity_service.h"
#include "kit/messaging/messaging_service.h"
#include "login/accounts/account_prompts.h"
#include "login/accounts/account_stores.h"
#include "login/accounts/flow_settings.h"
#include "login/accounts/flow_tracking.h"
#include "login/accounts/login_channels.h"

namespace kavrik::login {

class CommandLauncher;

using SecurityTask = platform::Task<core::Result<kit::identity::SecurityLoginCredentials, LoginErrorInfo>>;

// Obtains security credentials for an operation the identity service challenged.
class ISecurityChallengeResolver {
 public:
  virtual ~ISecurityChallengeResolver() = default;
  virtual SecurityTask ResolveSecurityChallenge(
      const kit::identity::SecurityChallengeInfo& info,
      const std::optional<kit::identity::LoginCredentials>& credentials) = 0;
};

// Stores a signed-in account and makes it the session.
class IAuthenticationStore {
 public:
  virtual ~IAuthenticationStore() = default;
  virtual void SaveAndSetSession(const AccountDetails& account) = 0;
};

struct AuthenticationFlowParts {
  std::shared_ptr<AuthenticationFlowSettings> settings;
  std::shared_ptr<AccountStoreBase> accountStore;
  std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking;
  std::shared_ptr<kit::identity::IdentityServiceBase> identityService;
  std::shared_ptr<kit::messaging::MessagingServiceBase> messagingService;
  std::shared_ptr<kit::ServiceClientBase> serviceClient;
  std::shared_ptr<login::LoginChannels> loginChannels;
};

class AuthenticationFlowContext final : public ISecurityChallengeResolver,
                                        public std::enable_shared_from_this<AuthenticationFlowContext> {
 public:
  using TrackedChannels = std::vector<std::shared_ptr<LoginChannelTracked>>;
  using ChannelsByMethod =
      std::map<kit::identity::AuthenticationMethod, std::shared_ptr<LoginChannelTracked>>;

  // Wraps every channel in a LoginChannelTracked, in order; a second channel of a method already
  // keyed is a configuration error: it is refused with an Error line and left out of both.
  static std::shared_ptr<AuthenticationFlowContext> Create(AuthenticationFlowParts parts);

  const std::shared_ptr<AuthenticationFlowSettings>& Settings() const { return parts_.settings; }
  const std::shared_ptr<AccountStoreBase>& AccountStore() const { return parts_.accountStore; }
  const std::shared_ptr<SingularSsoTokenStoreBase>& SsoTokenStore() const { return parts_.ssoTokenStore; }
  const std::shared_ptr<AuthenticationFlowTrackingBase>& Tracking() const { return parts_.tracking; }
  const std::shared_ptr<kit::identity::IdentityServiceBase>& IdentityService() const {
    return parts_.identityService;
  }
  const std::shared_ptr<kit::messaging::MessagingServiceBase>& MessagingService() const {
    return parts_.messagingService;
  }
  const std::shared_ptr<kit::ServiceClientBase>& ServiceClient() const { return parts_.serviceClient; }
  const TrackedChannels& LoginChannels() const { return loginChannels_; }
  const ChannelsByMethod& LoginChannelsByAuthMethod() const { return loginChannelsByAuthMethod_; }
  // Absent when the context was made without one of its services.
  const std::shared_ptr<EmailVerificationBase>& EmailVerification() const { return emailVerification_; }
  bool Impersonating() const { return impersonating_; }
  const std::shared_ptr<login::CommandLauncher>& CommandLauncher() const { return commandLauncher_; }
  const std::optional<AccountDetails>& Account() const { return account_; }
  bool IsDisposed() const { return isDisposed_; }

  void SaveAndSetSession(const AccountDetails& account) { SaveAndSetSession(account, false); }
  void ImpersonateSession(const AccountDetails& account) { SaveAndSetSession(account, true); }
  void ClearSession();
  void RemoveAccountCredentials(const AccountDetails& account);

  SecurityTask ResolveSecurityChallenge(
      const kit::identity::SecurityChallengeInfo& info,
      const std::optional<kit::identity::LoginCredentials>& credentials) override;

  // Marks the context and its e-mail verification disposed.
  void Dispose();

 private:
  explicit AuthenticationFlowContext(AuthenticationFlowParts parts);
  void SaveAndSetSession(const AccountDetails& account, bool impersonate);

  AuthenticationFlowParts parts_;
  TrackedChannels loginChannels_;
  ChannelsByMethod loginChannelsByAuthMethod_;
  std::shared_ptr<EmailVerificationBase> emailVerification_;
  bool impersonating_ = false;
  std::shared_ptr<login::CommandLauncher> commandLauncher_;
  std::optional<AccountDetails> account_;
  bool isDisposed_ = false;
};

// The account as log lines may show it: no install secret, identity token or SSO token.
std::string AccountLogText(const std::optional<AccountDetails>& account);

}  // namespace kavrik::login
