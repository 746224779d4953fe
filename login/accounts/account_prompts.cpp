#include "login/accounts/account_prompts.h"

#include "core/logging/log.h"

namespace kavrik::login {

class AuthenticationFlow;

namespace {

template <typename R>
platform::Task<R> Missing(std::string_view operation) {
  LogNotInBuild(std::string("MigrationFlow::") + std::string(operation));
  return platform::Task<R>::FromResult(R::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
}

}  // namespace

void LogNotInBuild(std::string_view what) {
  core::Log<AuthenticationFlow>::Error("{0} is not in this build", what);
}

LoginResult ToLoginResult(const AttachResult& result) {
  if (result.IsSuccessful()) return LoginResult::Success(result.SuccessValue());
  const auto info = result.ErrorInfo();
  const LoginErrorInfo error = info->Error().Match(
      [](const AttachConflict&) {
        return LoginErrorInfo{LoginError::Unknown, std::nullopt};
      },
      [](const LoginErrorInfo& loginError) { return loginError; });
  return LoginResult::Error(error, info->Message(), info->InnerError());
}

LoginResult LoginPreconditionError() {
  return LoginResult::Error(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
}

AttachResult AttachPreconditionError() {
  return AttachResult::Error(AttachError(LoginErrorInfo{LoginError::Preconditions, std::nullopt}));
}

LoginTask PendingMigrationFlow::Migrate(const OptionalCredentials&, const ExternalLogins&, bool) {
  return Missing<LoginResult>("Migrate");
}

AttachTask PendingMigrationFlow::MigrateV2(const OptionalCredentials&, const ExternalLogins&, bool) {
  LogNotInBuild("MigrationFlow::MigrateV2");
  return AttachTask::FromResult(AttachPreconditionError());
}

AttachTask PendingMigrationFlow::MigrateWithSession(const OptionalCredentials&, const ExternalLogins&, bool,
                                                    std::shared_ptr<kit::ServiceSession>) {
  LogNotInBuild("MigrationFlow::MigrateWithSession");
  return AttachTask::FromResult(AttachPreconditionError());
}

PendingMigrationFlow::RollbackTask PendingMigrationFlow::RollbackVisToTarn5(
    const std::optional<kit::identity::VisToken>&, const std::optional<std::string>&) {
  return Missing<core::Result<kit::identity::Tarn5Account, LoginErrorInfo>>("RollbackVisToTarn5");
}

LoginTask PendingMigrationFlow::RecoverAndMigrate(const OptionalCredentials&) {
  return Missing<LoginResult>("RecoverAndMigrate");
}

AttachTask PendingMigrationFlow::RecoverAndMigrateV2(const OptionalCredentials&) {
  LogNotInBuild("MigrationFlow::RecoverAndMigrateV2");
  return AttachTask::FromResult(AttachPreconditionError());
}

}  // namespace kavrik::login
