// MigrationFlow: moves a player of the legacy account system (Tarn5) onto the identity service.
// A legacy login is migrated (or recovered and migrated); a security challenge on the way is
// answered through the resolver and the call made again with the security credentials; the
// resulting account is stored and made the session through the authentication store. An identity
// token can also be rolled back to its legacy account.
//
// MigrationFlowTracking counts the migration screens and steps under "vis_migration", with its
// own step counter from 1.
//
// Main thread; nothing throws: preconditions and service failures are answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/identity/identity_service.h"
#include "kit/track/track_service_base.h"
#include "login/accounts/account_prompts.h"
#include "login/accounts/flow_context.h"
#include "login/accounts/flow_settings.h"
#include "login/accounts/flow_tracking.h"

namespace kavrik::login {

class MigrationFlow final : public MigrationFlowBase {
 public:
  using MigrationFlowBase::Dispose;

  // All four are required ("settings", "identityService", "securityChallengeResolver",
  // "authenticationStore"); when one is missing none is kept and every operation answers
  // Preconditions.
  MigrationFlow(std::shared_ptr<AuthenticationFlowSettings> settings,
                std::shared_ptr<kit::identity::IdentityServiceBase> identityService,
                std::shared_ptr<ISecurityChallengeResolver> securityChallengeResolver,
                std::shared_ptr<IAuthenticationStore> authenticationStore);

  LoginTask Migrate(const OptionalCredentials& loginCredentials, const ExternalLogins& externalLogins,
                    bool partialFacebookMigrationEnabled) override;
  AttachTask MigrateV2(const OptionalCredentials& loginCredentials, const ExternalLogins& externalLogins,
                       bool partialFacebookMigrationEnabled) override;
  AttachTask MigrateWithSession(const OptionalCredentials& loginCredentials,
                                const ExternalLogins& externalLogins, bool partialFacebookMigrationEnabled,
                                std::shared_ptr<kit::ServiceSession> session) override;
  RollbackTask RollbackVisToTarn5(const std::optional<kit::identity::VisToken>& visToken,
                                  const std::optional<std::string>& password) override;
  LoginTask RecoverAndMigrate(const OptionalCredentials& loginCredentials) override;
  AttachTask RecoverAndMigrateV2(const OptionalCredentials& loginCredentials) override;

 protected:
  void Dispose(bool disposing) override;

 private:
  struct Call {
    bool migrate = true;
    kit::identity::LoginCredentials credentials;
    ExternalLogins externalLogins;
    bool partialFacebookMigrationEnabled = false;
    std::shared_ptr<kit::ServiceSession> session;
  };
  bool Usable() const { return !isDisposed_ && identityService_ != nullptr; }
  AttachTask Run(Call call);
  // An attach-shaped answer as a sign-in answer: a conflict becomes Unknown with `conflictMessage`.
  static LoginTask AsLogin(AttachTask task, std::string conflictMessage);

  std::shared_ptr<AuthenticationFlowSettings> settings_;
  std::shared_ptr<kit::identity::IdentityServiceBase> identityService_;
  std::shared_ptr<ISecurityChallengeResolver> securityChallengeResolver_;
  std::shared_ptr<IAuthenticationStore> authenticationStore_;
  bool isDisposed_ = false;
};

enum class TrackMigrateState : std::int32_t { Assign = 0, Login = 1, Migrate = 2, Rollback = 3 };
enum class TrackMigrateInfo : std::int32_t {
  Tarn5 = 0,
  Initiate = 1,
  Fail = 2,
  Fallback = 3,
  Success = 4,
  Vis = 5,
  None = 6
};
enum class TrackMigrateSource : std::int32_t { Anon = 0, Fb = 1, Install = 2, None = 3 };
enum class TrackMigrateAction : std::int32_t { View = 0, Click = 1, Success = 2, Fail = 3 };

class MigrationFlowTracking {
 public:
  static constexpr std::string_view CounterMigrate = "vis_migration";

  explicit MigrationFlowTracking(std::shared_ptr<kit::track::TrackServiceBase> trackService);

  void MigrationStep(TrackMigrateState state, TrackMigrateInfo info, TrackMigrateSource source,
                     const ContextOrError& contextOrError = std::nullopt);
  void MigrationStep(TrackMigrateAction action, const ContextOrError& contextOrError = std::nullopt);

  // The tracking texts; an out-of-range value gives its "unknown_..." text and an Error line.
  static std::string ToText(TrackMigrateState value);
  static std::string ToText(TrackMigrateInfo value);
  static std::string ToText(TrackMigrateSource value);
  static std::string ToText(TrackMigrateAction value);
  // "-3" (with an Error line) for a pair off the table.
  static std::string StepNumber(TrackMigrateState state, TrackMigrateInfo info);
  static std::string StepNumber(TrackMigrateAction action);

 private:
  void Send(kit::track::Taxonomy taxonomy);

  std::shared_ptr<kit::track::TrackServiceBase> trackService_;
  std::uint32_t sessionCounter_ = 1;
};

}  // namespace kavrik::login
