#include "login/accounts/migration_flow.h"

#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "login/accounts/command_helpers.h"
#include "login/accounts/flow_utils.h"

namespace kavrik::login {

namespace identity = kit::identity;
using Category = identity::IdentityServiceErrorCategory;
using Log = core::Log<MigrationFlow>;
using TrackLog = core::Log<MigrationFlowTracking>;
using commands::CategoryName;
using commands::ChallengeOf;

namespace {

AttachResult ConflictOf(const identity::LoginCredentials& credentials, std::optional<kit::Pid> player,
                        const std::string& message, std::shared_ptr<core::ErrorInfo<>> inner) {
  const auto conflict = AttachConflict::Create(credentials, player);
  return AttachResult::Error(
      conflict ? AttachError::Left(*conflict)
               : AttachError(LoginErrorInfo{LoginError::UnresolvableAttachConflict, credentials}),
      message, std::move(inner));
}

}  // namespace

MigrationFlow::MigrationFlow(std::shared_ptr<AuthenticationFlowSettings> settings,
                             std::shared_ptr<identity::IdentityServiceBase> identityService,
                             std::shared_ptr<ISecurityChallengeResolver> securityChallengeResolver,
                             std::shared_ptr<IAuthenticationStore> authenticationStore) {
  core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(identityService, "identityService");
  checks.NotNull(securityChallengeResolver, "securityChallengeResolver");
  checks.NotNull(authenticationStore, "authenticationStore");
  if (!checks.IsSuccessful()) return;
  settings_ = std::move(settings);
  identityService_ = std::move(identityService);
  securityChallengeResolver_ = std::move(securityChallengeResolver);
  authenticationStore_ = std::move(authenticationStore);
}

void MigrationFlow::Dispose(bool disposing) {
  if (disposing) isDisposed_ = true;
}

AttachTask MigrationFlow::MigrateWithSession(const OptionalCredentials& loginCredentials,
                                             const ExternalLogins& externalLogins,
                                             bool partialFacebookMigrationEnabled,
                                             std::shared_ptr<kit::ServiceSession> session) {
  core::MultiPreconditions checks;
  checks.False(isDisposed_, "isDisposed");
  checks.NotNullStruct(loginCredentials, "loginCredentials");
  if (!checks.IsSuccessful() || !Usable()) return AttachTask::FromResult(AttachPreconditionError());
  return Run(
      Call{true, *loginCredentials, externalLogins, partialFacebookMigrationEnabled, std::move(session)});
}

AttachTask MigrationFlow::MigrateV2(const OptionalCredentials& loginCredentials,
                                    const ExternalLogins& externalLogins,
                                    bool partialFacebookMigrationEnabled) {
  return MigrateWithSession(loginCredentials, externalLogins, partialFacebookMigrationEnabled, nullptr);
}

LoginTask MigrationFlow::Migrate(const OptionalCredentials& loginCredentials,
                                 const ExternalLogins& externalLogins, bool partialFacebookMigrationEnabled) {
  return AsLogin(MigrateV2(loginCredentials, externalLogins, partialFacebookMigrationEnabled),
                 "Migrate to VIS failed due to Attach conflict");
}

AttachTask MigrationFlow::RecoverAndMigrateV2(const OptionalCredentials& loginCredentials) {
  core::MultiPreconditions checks;
  checks.False(isDisposed_, "isDisposed");
  checks.NotNullStruct(loginCredentials, "loginCredentials");
  if (!checks.IsSuccessful() || !Usable()) return AttachTask::FromResult(AttachPreconditionError());
  return Run(Call{false, *loginCredentials, std::nullopt, false, nullptr});
}

LoginTask MigrationFlow::RecoverAndMigrate(const OptionalCredentials& loginCredentials) {
  return AsLogin(RecoverAndMigrateV2(loginCredentials),
                 "Recover and Migrate to VIS failed due to Attach conflict");
}

LoginTask MigrationFlow::AsLogin(AttachTask task, std::string conflictMessage) {
  const AttachResult outcome = co_await task;
  if (outcome.IsSuccessful()) co_return LoginResult::Success(outcome.SuccessValue());
  const auto info = outcome.ErrorInfo();
  if (info->Error().IsLeft()) {
    co_return LoginResult::Error(LoginErrorInfo{LoginError::Unknown, std::nullopt}, conflictMessage, info);
  }
  co_return ToLoginResult(outcome);
}

AttachTask MigrationFlow::Run(Call call) {
  const std::string operation = call.migrate ? "MigrateToVIS" : "RecoverAndMigrateToVIS";
  std::optional<identity::SecurityLoginCredentials> security;
  for (;;) {
    auto request =
        call.migrate
            ? identityService_->MigrateWithSession(call.credentials, settings_->Locale(), call.externalLogins,
                                                   call.partialFacebookMigrationEnabled, security,
                                                   settings_->CustomAttributes(), call.session)
            : identityService_->RecoverAndMigrate(call.credentials, settings_->Locale(), security,
                                                  settings_->CustomAttributes());
    const auto answered = co_await request;
    if (answered.IsSuccessful()) {
      const auto account = AccountDetails::From(answered.SuccessValue(), std::nullopt);
      Log::Trace("Account {0}: {1}", call.migrate ? "Migrated" : "Recovered and Migrated",
                 AccountLogText(account));
      if (!account) co_return AttachPreconditionError();
      authenticationStore_->SaveAndSetSession(*account);
      co_return AttachResult::Success(*account);
    }
    const auto info = answered.ErrorInfo();
    const Category category = info->Error().Category;
    switch (category) {
      case Category::ExtLoginAttachedToDifferentAccount:
      case Category::LoginAttachedToDifferentUserAccount: {
        Log::Trace("{0} Attach conflict: {1}", operation, CategoryName(category));
        bool unreadable = false;
        const std::optional<kit::Pid> player = commands::RemotePlayerOf(info->Error(), &unreadable);
        if (unreadable) Log::Error(operation + " Attach conflict, error parsing ErrorInfo.Error.Detail");
        co_return ConflictOf(call.credentials, player, info->Message(), info);
      }
      case Category::SecurityChallenge: {
        Log::Trace(operation + " Received Security Challenge");
        auto resolving =
            securityChallengeResolver_->ResolveSecurityChallenge(ChallengeOf(info->Error()), std::nullopt);
        const auto resolved = co_await resolving;
        if (!resolved.IsSuccessful()) {
          co_return AttachResult::Error(AttachError(resolved.ErrorValue()),
                                        "Create account failed because of security challenge",
                                        resolved.ErrorInfo());
        }
        // The same call again, now proven; a session belonged to the first attempt only.
        security = resolved.SuccessValue();
        call.session = nullptr;
        continue;
      }
      default: {
        Log::Trace("{0} failed with: {1}", operation, CategoryName(category));
        co_return AttachResult::Error(
            AttachError(LoginErrorInfo{commands::ToLoginError(category), call.credentials}), info->Message(),
            info);
      }
    }
  }
}

MigrationFlow::RollbackTask MigrationFlow::RollbackVisToTarn5(
    const std::optional<identity::VisToken>& visToken, const std::optional<std::string>& password) {
  using Rollback = core::Result<identity::Tarn5Account, LoginErrorInfo>;
  core::MultiPreconditions checks;
  checks.False(isDisposed_, "isDisposed");
  checks.NotNullStruct(visToken, "visToken");
  if (!checks.IsSuccessful() || !Usable()) {
    co_return Rollback::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
  }
  auto rolling = identityService_->RollbackVisToTarn5(visToken, password);
  const auto rolled = co_await rolling;
  if (rolled.IsSuccessful()) co_return Rollback::Success(rolled.SuccessValue());
  const auto info = rolled.ErrorInfo();
  const Category category = info->Error().Category;
  if (category == Category::NoConnection) {
    Log::Trace("Rollback Connection Error");
    co_return Rollback::Error(LoginErrorInfo{LoginError::NoConnection, std::nullopt},
                              "Rollback - no Internet connection.", info);
  }
  const std::string message = "Rollback failed with: " + CategoryName(category);
  Log::Trace(message);
  co_return Rollback::Error(LoginErrorInfo{commands::ToLoginError(category), std::nullopt}, message, info);
}

// ---- MigrationFlowTracking ----

MigrationFlowTracking::MigrationFlowTracking(std::shared_ptr<kit::track::TrackServiceBase> trackService)
    : trackService_(std::move(trackService)) {}

std::string MigrationFlowTracking::ToText(TrackMigrateState value) {
  switch (value) {
    case TrackMigrateState::Assign: return "assign";
    case TrackMigrateState::Login: return "login";
    case TrackMigrateState::Migrate: return "migrate";
    case TrackMigrateState::Rollback: return "roll_back";
  }
  TrackLog::Error("Unexpected TrackMigrateState: {0}", static_cast<std::int32_t>(value));
  return "unknown_migrate_state_choice";
}

std::string MigrationFlowTracking::ToText(TrackMigrateInfo value) {
  switch (value) {
    case TrackMigrateInfo::Tarn5: return "tarn_5";
    case TrackMigrateInfo::Initiate: return "initiate";
    case TrackMigrateInfo::Fail: return "fail";
    case TrackMigrateInfo::Fallback: return "fall_back";
    case TrackMigrateInfo::Success: return "success";
    case TrackMigrateInfo::Vis: return "vis";
    case TrackMigrateInfo::None: return "";
  }
  TrackLog::Error("Unexpected TrackMigrateInfo: {0}", static_cast<std::int32_t>(value));
  return "unknown_migrate_info_choice";
}

std::string MigrationFlowTracking::ToText(TrackMigrateSource value) {
  switch (value) {
    case TrackMigrateSource::Anon: return "anon";
    case TrackMigrateSource::Fb: return "fb";
    case TrackMigrateSource::Install: return "new_install";
    case TrackMigrateSource::None: return "";
  }
  TrackLog::Error("Unexpected TrackMigrateSource: {0}", static_cast<std::int32_t>(value));
  return "unknown_migrate_source_choice";
}

std::string MigrationFlowTracking::ToText(TrackMigrateAction value) {
  switch (value) {
    case TrackMigrateAction::View: return "view";
    case TrackMigrateAction::Click: return "click";
    case TrackMigrateAction::Success: return "success";
    case TrackMigrateAction::Fail: return "fail";
  }
  TrackLog::Error("Unexpected TrackMigrateAction: {0}", static_cast<std::int32_t>(value));
  return "unknown_migrate_action_choice";
}

std::string MigrationFlowTracking::StepNumber(TrackMigrateState state, TrackMigrateInfo info) {
  switch (state) {
    case TrackMigrateState::Assign: return "1";
    case TrackMigrateState::Rollback: return "5";
    case TrackMigrateState::Login:
      if (info == TrackMigrateInfo::Tarn5) return "1";
      if (info == TrackMigrateInfo::Vis) return "";
      break;
    case TrackMigrateState::Migrate:
      switch (info) {
        case TrackMigrateInfo::Initiate: return "2";
        case TrackMigrateInfo::Fail: return "3";
        case TrackMigrateInfo::Fallback: return "4";
        case TrackMigrateInfo::Success: return "3";
        default: break;
      }
      break;
    default:
      TrackLog::Error("Unexpected TrackMigrateState: {0}", static_cast<std::int32_t>(state));
      return "-3";
  }
  TrackLog::Error("Unexpected TrackMigrateInfo: {0} {1}", static_cast<std::int32_t>(state),
                  static_cast<std::int32_t>(info));
  return "-3";
}

std::string MigrationFlowTracking::StepNumber(TrackMigrateAction action) {
  switch (action) {
    case TrackMigrateAction::View: return "1";
    case TrackMigrateAction::Click: return "2";
    case TrackMigrateAction::Success:
    case TrackMigrateAction::Fail: return "3";
  }
  TrackLog::Error("Unexpected TrackMigrateAction: {0}", static_cast<std::int32_t>(action));
  return "-3";
}

void MigrationFlowTracking::MigrationStep(TrackMigrateState state, TrackMigrateInfo info,
                                          TrackMigrateSource source, const ContextOrError& contextOrError) {
  Send({ToText(state), ToText(info), ToText(source), contextOrError, StepNumber(state, info)});
}

void MigrationFlowTracking::MigrationStep(TrackMigrateAction action, const ContextOrError& contextOrError) {
  Send({"facebook_auth", "reconnect", ToText(action), contextOrError, StepNumber(action)});
}

void MigrationFlowTracking::Send(kit::track::Taxonomy taxonomy) {
  const std::uint32_t value = sessionCounter_++;
  if (!trackService_) return;
  // Not awaited: a count that fails is the track service's to report.
  (void)trackService_->LogCount(std::string(CounterMigrate), std::int64_t{value},
                                std::make_shared<const kit::track::Taxonomy>(std::move(taxonomy)),
                                std::nullopt, false, std::nullopt, std::nullopt, std::nullopt);
}

}  // namespace kavrik::login
