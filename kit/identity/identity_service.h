// IdentityServiceBase and IdentityService: the client of the maker's identity service (VIS).
//
// Every operation checks its arguments first (all checks collected; a failure answers at once,
// without a request, with code 1 PreconditionFailure and the collected message), writes a JSON
// body, sends it through the service client — a session request (the player's authorization,
// or the given override session) or a plain one (no session) — and reads the reply envelope into
// a Result of a record or an IdentityServiceError. Transport trouble becomes NoConnection (16),
// unreadable replies RequestParseException (13), unserializable requests MalformedRequest (12);
// the server's own errors keep their code. Nothing throws to the caller. The Trace line of each
// call shows its body with credentials masked.
//
// The base class gives the operations added after its first release (MigrateWithSession and the
// web-auth, linking and e-mail operations) bodies that answer a "not truly implemented" error.
// Main thread; results arrive on the service client's dispatcher. Shares the client.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result/result.h"
#include "kit/common/service_client_base.h"
#include "kit/identity/identity_records.h"
#include "kit/identity/identity_service_error.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::identity {

template <typename T>
using IdentityResult = core::Result<T, IdentityServiceError>;
using IdentityStatus = core::Result<IdentityServiceError>;
// Name and value pairs written into "custom_attributes" in this order: the service reads the
// members in the order the client lists them.
using CustomAttributes = std::vector<std::pair<std::string, std::string>>;
using AdvertisementIdentifiers = std::map<AdvertisementIdentitifer, std::string>;
using LoginCredentialsSet = std::set<LoginCredentials>;
using GameAccountsByLogin = std::map<LoginCredentials, GameAccount>;

class IdentityServiceBase {
 public:
  template <typename T>
  using ResultTask = platform::Task<IdentityResult<T>>;
  using StatusTask = platform::Task<IdentityStatus>;
  using OptionalLogin = std::optional<LoginCredentials>;
  using OptionalSecurityLogin = std::optional<SecurityLoginCredentials>;
  using OptionalInstall = std::optional<InstallCredentials>;
  using OptionalAttributes = std::optional<CustomAttributes>;

  virtual ~IdentityServiceBase() = default;

  virtual ResultTask<AccountCreated> Create(
      const OptionalLogin& login, const OptionalText& locale, std::optional<bool> marketingOptIn,
      const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
      const OptionalSecurityLogin& securityLogin, const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountCreated> PreauthAccountCreate(const OptionalText& locale) = 0;
  virtual ResultTask<AccountCreated> Recover(
      const OptionalLogin& login, const OptionalText& locale, std::optional<bool> marketingOptIn,
      const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
      const OptionalSecurityLogin& securityLogin, const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountUpdated> Attach(const OptionalInstall& install, const OptionalLogin& login,
                                            const OptionalText& locale, std::optional<bool> marketingOptIn,
                                            const OptionalSecurityLogin& securityLogin,
                                            const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountUpdated> RefreshToken(const OptionalInstall& install,
                                                  const OptionalText& tokenValue,
                                                  const OptionalSecurityLogin& securityLogin,
                                                  const OptionalText& ssoTokenValue,
                                                  const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountImpersonated> Impersonate(const Pid& playerId) = 0;
  virtual ResultTask<VerificationMethod> RequestAuthCode(const OptionalLogin& login,
                                                         const OptionalText& locale,
                                                         std::optional<AuthContext> authContext) = 0;
  virtual ResultTask<VerificationMethod> VerifyAccount(const OptionalLogin& login, const OptionalText& locale,
                                                       const OptionalText& ssoTokenValue) = 0;
  virtual ResultTask<AccountInfo> Info(const OptionalLogin& login,
                                       const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<bool> UserAccountExists(const OptionalLogin& login) = 0;
  virtual ResultTask<bool> GameAccountExists(const OptionalLogin& login) = 0;
  virtual ResultTask<GameAccountsByLogin> GameAccountsFromLoginCredentials(
      const std::optional<LoginCredentialsSet>& logins) = 0;
  virtual StatusTask UpdateEmail(const OptionalLogin& login, const OptionalInstall& install) = 0;
  virtual ResultTask<AccountUpdated> ConfirmUpdateEmail(const OptionalLogin& login,
                                                        const OptionalInstall& install,
                                                        const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountCreated> Migrate(
      const OptionalLogin& login, const OptionalText& locale,
      const std::optional<std::vector<LoginCredentials>>& externalLogins,
      bool partialFacebookMigrationEnabled, const OptionalSecurityLogin& securityLogin,
      const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountCreated> MigrateWithSession(
      const OptionalLogin& login, const OptionalText& locale,
      const std::optional<std::vector<LoginCredentials>>& externalLogins,
      bool partialFacebookMigrationEnabled, const OptionalSecurityLogin& securityLogin,
      const OptionalAttributes& customAttributes, std::shared_ptr<ServiceSession> session);
  virtual ResultTask<Tarn5Account> RollbackVisToTarn5(const std::optional<VisToken>& visToken,
                                                      const OptionalText& password) = 0;
  virtual ResultTask<AccountCreated> RecoverAndMigrate(const OptionalLogin& login, const OptionalText& locale,
                                                       const OptionalSecurityLogin& securityLogin,
                                                       const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<AccountCreated> RecoverWithCredentials(const OptionalInstall& install,
                                                            const OptionalAttributes& customAttributes) = 0;
  virtual ResultTask<WebAuthDetails> WebAuthInitialize(const OptionalText& preAuthTokenValue,
                                                       const OptionalText& visTokenValue,
                                                       const OptionalLogin& platformLogin,
                                                       const OptionalLogin& sessionCredentials);
  virtual ResultTask<AccountCreated> WebAuthComplete(const OptionalLogin& sessionCredentials);
  virtual ResultTask<LinkingCodeDetails> RequestLinkingCode();
  virtual ResultTask<AccountUpdated> LinkingCodeComplete(const OptionalLogin& sessionCredentials);
  virtual StatusTask LinkingCodeCancel(const OptionalLogin& sessionCredentials);
  virtual ResultTask<InitEmailAuthResult> InitEmailAuth(const OptionalText& email, const OptionalText& locale,
                                                        const OptionalText& captchaToken,
                                                        std::optional<AuthContext> authContext);
  virtual ResultTask<VerifyEmailAuthResult> VerifyEmailAuth(const OptionalText& email,
                                                            const OptionalText& authCode,
                                                            const OptionalText& locale);
};

class IdentityService final : public IdentityServiceBase {
 public:
  enum class SessionType : std::int32_t { User = 0, Public = 1 };

  static const std::map<ServiceEnvironment, std::string>& IdentityServiceEndpointPaths();

  IdentityService(std::shared_ptr<ServiceClientBase> serviceClient, ServiceEnvironment serviceEnvironment);

  ResultTask<AccountCreated> Create(const OptionalLogin& login, const OptionalText& locale,
                                    std::optional<bool> marketingOptIn,
                                    const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
                                    const OptionalSecurityLogin& securityLogin,
                                    const OptionalAttributes& customAttributes) override;
  ResultTask<AccountCreated> PreauthAccountCreate(const OptionalText& locale) override;
  ResultTask<AccountCreated> Recover(const OptionalLogin& login, const OptionalText& locale,
                                     std::optional<bool> marketingOptIn,
                                     const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
                                     const OptionalSecurityLogin& securityLogin,
                                     const OptionalAttributes& customAttributes) override;
  ResultTask<AccountUpdated> Attach(const OptionalInstall& install, const OptionalLogin& login,
                                    const OptionalText& locale, std::optional<bool> marketingOptIn,
                                    const OptionalSecurityLogin& securityLogin,
                                    const OptionalAttributes& customAttributes) override;
  ResultTask<AccountUpdated> RefreshToken(const OptionalInstall& install, const OptionalText& tokenValue,
                                          const OptionalSecurityLogin& securityLogin,
                                          const OptionalText& ssoTokenValue,
                                          const OptionalAttributes& customAttributes) override;
  ResultTask<AccountImpersonated> Impersonate(const Pid& playerId) override;
  ResultTask<VerificationMethod> RequestAuthCode(const OptionalLogin& login, const OptionalText& locale,
                                                 std::optional<AuthContext> authContext) override;
  ResultTask<VerificationMethod> VerifyAccount(const OptionalLogin& login, const OptionalText& locale,
                                               const OptionalText& ssoTokenValue) override;
  ResultTask<AccountInfo> Info(const OptionalLogin& login,
                               const OptionalAttributes& customAttributes) override;
  ResultTask<bool> UserAccountExists(const OptionalLogin& login) override;
  ResultTask<bool> GameAccountExists(const OptionalLogin& login) override;
  ResultTask<GameAccountsByLogin> GameAccountsFromLoginCredentials(
      const std::optional<LoginCredentialsSet>& logins) override;
  StatusTask UpdateEmail(const OptionalLogin& login, const OptionalInstall& install) override;
  ResultTask<AccountUpdated> ConfirmUpdateEmail(const OptionalLogin& login, const OptionalInstall& install,
                                                const OptionalAttributes& customAttributes) override;
  ResultTask<AccountCreated> Migrate(const OptionalLogin& login, const OptionalText& locale,
                                     const std::optional<std::vector<LoginCredentials>>& externalLogins,
                                     bool partialFacebookMigrationEnabled,
                                     const OptionalSecurityLogin& securityLogin,
                                     const OptionalAttributes& customAttributes) override;
  ResultTask<AccountCreated> MigrateWithSession(
      const OptionalLogin& login, const OptionalText& locale,
      const std::optional<std::vector<LoginCredentials>>& externalLogins,
      bool partialFacebookMigrationEnabled, const OptionalSecurityLogin& securityLogin,
      const OptionalAttributes& customAttributes, std::shared_ptr<ServiceSession> session) override;
  ResultTask<Tarn5Account> RollbackVisToTarn5(const std::optional<VisToken>& visToken,
                                              const OptionalText& password) override;
  ResultTask<AccountCreated> RecoverAndMigrate(const OptionalLogin& login, const OptionalText& locale,
                                               const OptionalSecurityLogin& securityLogin,
                                               const OptionalAttributes& customAttributes) override;
  ResultTask<AccountCreated> RecoverWithCredentials(const OptionalInstall& install,
                                                    const OptionalAttributes& customAttributes) override;
  ResultTask<WebAuthDetails> WebAuthInitialize(const OptionalText& preAuthTokenValue,
                                               const OptionalText& visTokenValue,
                                               const OptionalLogin& platformLogin,
                                               const OptionalLogin& sessionCredentials) override;
  ResultTask<AccountCreated> WebAuthComplete(const OptionalLogin& sessionCredentials) override;
  ResultTask<LinkingCodeDetails> RequestLinkingCode() override;
  ResultTask<AccountUpdated> LinkingCodeComplete(const OptionalLogin& sessionCredentials) override;
  StatusTask LinkingCodeCancel(const OptionalLogin& sessionCredentials) override;
  ResultTask<InitEmailAuthResult> InitEmailAuth(const OptionalText& email, const OptionalText& locale,
                                                const OptionalText& captchaToken,
                                                std::optional<AuthContext> authContext) override;
  ResultTask<VerifyEmailAuthResult> VerifyEmailAuth(const OptionalText& email, const OptionalText& authCode,
                                                    const OptionalText& locale) override;

  // The request of one operation: path, body, how it is sent and its checks (source only).
  struct Call;

 private:
  std::string AppPath(std::string_view version, std::string_view rest) const;

  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::string baseEndpointPath_;
};

}  // namespace kavrik::kit::identity
