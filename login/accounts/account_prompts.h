// The results of the account flows and the seams through which the flow and its commands reach the
// player and the e-mail and migration steps:
//
// - VarloAccountLoginFlowBase: the pending e-mail (identifier) prompt the flow hands to the game;
//   the game answers it with SubmitIdentifier, Cancel or Fail.
// - VarloAccountAuthCodeFlowBase: the pending auth-code prompt.
// - EmailVerificationBase: the e-mail sign-in, attach and security-challenge steps by one-time codes.
// - MigrationFlowBase: moving a legacy account onto the identity service.
//
// The implementations are EmailVerification (email_verification.h) and MigrationFlow
// (migration_flow.h).
//
// Main thread; the prompts are answered from the game's screens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result/result.h"
#include "kit/common/service_session.h"
#include "kit/identity/identity_enums.h"
#include "kit/identity/identity_records.h"
#include "login/accounts/account_details.h"
#include "login/accounts/account_errors.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

using LoginResult = core::Result<AccountDetails, LoginErrorInfo>;
using AttachResult = core::Result<AccountDetails, AttachError>;
using LogoutResult = core::Result<LogoutError>;
using AuthCodeResult = core::Result<AuthSecretError>;
using LoginTask = platform::Task<LoginResult>;
using AttachTask = platform::Task<AttachResult>;

class VarloAccountLoginFlowBase {
 public:
  virtual ~VarloAccountLoginFlowBase() = default;
  virtual void Cancel() = 0;
  // Ends the prompt with the failure the game met while answering it.
  virtual void Fail(std::shared_ptr<core::ErrorInfo<AttachError>> error) = 0;
  virtual AttachTask SubmitIdentifier(const std::string& identifier) = 0;
};

class VarloAccountAuthCodeFlowBase {
 public:
  virtual ~VarloAccountAuthCodeFlowBase() = default;
  virtual void Cancel() = 0;
  // Where the code was sent (the e-mail address).
  virtual std::string Identifier() const = 0;
  virtual bool Optional() const = 0;
  virtual kit::identity::AuthContext AuthContext() const = 0;
  virtual bool RequestAuthCodeIsNull() const = 0;
  virtual kit::identity::AuthenticationMethod AuthMethod() const = 0;
  virtual platform::Task<AuthCodeResult> SubmitCode(const std::string& code) = 0;
  virtual platform::Task<void> ResendCode() = 0;
};

class EmailVerificationBase {
 public:
  using VerificationTask = platform::Task<core::Result<EmailVerificationResult, LoginErrorInfo>>;
  using SecurityTask = platform::Task<core::Result<kit::identity::SecurityLoginCredentials, LoginErrorInfo>>;

  virtual ~EmailVerificationBase() = default;
  void Dispose() { Dispose(true); }
  virtual VerificationTask Login(const std::optional<std::string>& email) = 0;
  virtual VerificationTask Attach(const std::optional<std::string>& email) = 0;
  virtual SecurityTask ResolveSecurityChallenge(const std::optional<std::string>& email) = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class MigrationFlowBase {
 public:
  using ExternalLogins = std::optional<std::vector<kit::identity::LoginCredentials>>;
  using OptionalCredentials = std::optional<kit::identity::LoginCredentials>;
  using RollbackTask = platform::Task<core::Result<kit::identity::Tarn5Account, LoginErrorInfo>>;

  virtual ~MigrationFlowBase() = default;
  void Dispose() { Dispose(true); }
  virtual LoginTask Migrate(const OptionalCredentials& loginCredentials, const ExternalLogins& externalLogins,
                            bool partialFacebookMigrationEnabled) = 0;
  virtual AttachTask MigrateV2(const OptionalCredentials& loginCredentials,
                               const ExternalLogins& externalLogins,
                               bool partialFacebookMigrationEnabled) = 0;
  virtual AttachTask MigrateWithSession(const OptionalCredentials& loginCredentials,
                                        const ExternalLogins& externalLogins,
                                        bool partialFacebookMigrationEnabled,
                                        std::shared_ptr<kit::ServiceSession> session) = 0;
  virtual RollbackTask RollbackVisToTarn5(const std::optional<kit::identity::VisToken>& visToken,
                                          const std::optional<std::string>& password) = 0;
  virtual LoginTask RecoverAndMigrate(const OptionalCredentials& loginCredentials) = 0;
  virtual AttachTask RecoverAndMigrateV2(const OptionalCredentials& loginCredentials) = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

// The Preconditions error of each result shape (no credentials, no message).
LoginResult LoginPreconditionError();
AttachResult AttachPreconditionError();
// An attach-shaped result as a sign-in result: an AttachConflict becomes Unknown without
// credentials; the message and inner error are kept.
LoginResult ToLoginResult(const AttachResult& result);

}  // namespace kavrik::login
