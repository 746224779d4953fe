#include "login/accounts/authentication_package.h"

#include <utility>

#include "core/container/vdk_settings.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "login/accounts/migration_flow.h"

namespace kavrik::login {

using Initializer = core::Vdk::Initializer;

AuthenticationContainerPackage::AuthenticationContainerPackage(AuthenticationPackageParts parts) {
  core::MultiPreconditions checks;
  checks.NotNull(parts.settings, "settings");
  checks.NotNull(parts.accountStore, "accountStore");
  checks.NotNull(parts.ssoTokenStore, "ssoTokenStore");
  checks.NotNull(parts.tracking, "tracking");
  checks.NotNull(parts.flow, "authenticationFlow");
  checks.NotNull(parts.migrationFlow, "migrationFlow");
  if (checks.IsSuccessful()) parts_ = std::move(parts);
}

AuthenticationPackage::AuthenticationPackage(
    std::shared_ptr<AuthenticationFlowSettings> settings,
    const std::shared_ptr<kit::identity::IdentityPackageBase>& identityPackage,
    const std::shared_ptr<kit::messaging::MessagingPackageBase>& messagingPackage,
    std::shared_ptr<kit::track::TrackServiceBase> trackService,
    const std::shared_ptr<kit::ServicesCommonPackageBase>& servicesCommon,
    const std::shared_ptr<core::PreferencesBase>& preferences,
    std::shared_ptr<login::LoginChannels> loginChannels) {
  core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(identityPackage, "identityPackage");
  checks.NotNull(messagingPackage, "messagingPackage");
  checks.NotNull(trackService, "trackPackage");
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(preferences, "preferences");
  checks.NotNull(loginChannels, "loginChannels");
  if (!checks.IsSuccessful()) return;
  const std::string appId =
      servicesCommon->Settings() ? servicesCommon->Settings()->VarloAppId().value_or("") : std::string();
  auto accountStore = std::make_shared<AccountStorePreferences>(preferences, appId);
  auto ssoTokenStore = std::make_shared<SingularSsoTokenStoreWrappingMultiple>(
      SsoTokenStoreFactory().CreateTokenStore(preferences, appId, settings->DisableSso()));
  auto tracking = std::make_shared<AuthenticationFlowTracking>(std::move(trackService));
  auto flow = std::make_shared<AuthenticationFlow>(AuthenticationFlowParts{
      settings, accountStore, ssoTokenStore, tracking, identityPackage->Service(),
      messagingPackage->Service(), servicesCommon->Client(), std::move(loginChannels)});
  auto migrationFlow =
      std::make_shared<login::MigrationFlow>(settings, identityPackage->Service(), flow, flow);
  parts_ = {std::move(settings), std::move(accountStore), std::move(ssoTokenStore),
            std::move(tracking), std::move(flow),         std::move(migrationFlow)};
}

AuthenticationPackage::AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                                             std::shared_ptr<AccountStoreBase> accountStore,
                                             std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             std::shared_ptr<AuthenticationFlowBase> flow) {
  core::MultiPreconditions checks;
  checks.NotNull(accountStore, "accountStore");
  checks.NotNull(ssoTokenStore, "ssoTokenStore");
  checks.NotNull(tracking, "tracking");
  checks.NotNull(flow, "flow");
  if (!checks.IsSuccessful()) return;
  parts_ = {std::move(settings), std::move(accountStore), std::move(ssoTokenStore),
            std::move(tracking), std::move(flow),         nullptr};
}

void AuthenticationPackage::Dispose(bool disposing) {
  if (isDisposed_ || !disposing) return;
  isDisposed_ = true;
  if (parts_.migrationFlow) parts_.migrationFlow->Dispose();
  if (parts_.flow) parts_.flow->Dispose();
  if (parts_.tracking) parts_.tracking->Dispose();
  if (parts_.ssoTokenStore) parts_.ssoTokenStore->Dispose();
  if (parts_.accountStore) parts_.accountStore->Dispose();
}

namespace {

// The track package's service; a container without one leaves the account steps uncounted.
std::shared_ptr<kit::track::TrackServiceBase> TrackService(Initializer& in) {
  auto service = in.Find<kit::track::TrackServiceBase>();
  if (service == nullptr) {
    core::Log<VdkDependencyAuthentication>::Warn(
        "no track service in the kit: the account flow's steps are not counted");
  }
  return service;
}

}  // namespace

void VdkDependencyAuthentication::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<AuthenticationFlowSettings>([](Initializer&) {
    return AuthenticationFlowSettings::Builder(std::make_shared<AuthenticationFlowCallbacksNoOp>()).Build();
  });
  builder.SetFactory<AuthenticationPackageBase>(
      [](Initializer& in) -> std::shared_ptr<AuthenticationPackageBase> {
        return std::make_shared<AuthenticationContainerPackage>(AuthenticationPackageParts{
            in.Get<AuthenticationFlowSettings>(), in.Get<AccountStoreBase>(),
            in.Get<SingularSsoTokenStoreBase>(), in.Get<AuthenticationFlowTrackingBase>(),
            in.Get<AuthenticationFlowBase>(), in.Get<MigrationFlowBase>()});
      });
  builder.SetFactory<AccountStoreBase>([](Initializer& in) -> std::shared_ptr<AccountStoreBase> {
    return std::make_shared<AccountStorePreferences>(in.Get<core::PreferencesBase>(),
                                                     in.Get<core::VdkSettings>()->AppId());
  });
  builder.SetFactory<SingularSsoTokenStoreBase>(
      [](Initializer& in) -> std::shared_ptr<SingularSsoTokenStoreBase> {
        return std::make_shared<SingularSsoTokenStoreWrappingMultiple>(in.Get<SsoTokenStoreBase>());
      });
  builder.SetFactory<SsoTokenStoreFactoryBase>([](Initializer&) -> std::shared_ptr<SsoTokenStoreFactoryBase> {
    return std::make_shared<SsoTokenStoreFactory>();
  });
  builder.SetFactory<SsoTokenStoreBase>([](Initializer& in) {
    return in.Get<SsoTokenStoreFactoryBase>()->CreateTokenStore(
        in.Get<core::PreferencesBase>(), in.Get<core::VdkSettings>()->AppId(),
        in.Get<AuthenticationFlowSettings>()->DisableSso());
  });
  builder.SetFactory<AuthenticationFlowTrackingBase>(
      [](Initializer& in) -> std::shared_ptr<AuthenticationFlowTrackingBase> {
        return std::make_shared<AuthenticationFlowTracking>(TrackService(in));
      });
  builder.SetFactory<LoginChannels>([](Initializer&) { return std::make_shared<LoginChannels>(); });
  builder.SetFactory<AuthenticationFlow>([](Initializer& in) {
    return std::make_shared<AuthenticationFlow>(AuthenticationFlowParts{
        in.Get<AuthenticationFlowSettings>(), in.Get<AccountStoreBase>(), in.Get<SingularSsoTokenStoreBase>(),
        in.Get<AuthenticationFlowTrackingBase>(), in.Get<kit::identity::IdentityServiceBase>(),
        in.Get<kit::messaging::MessagingServiceBase>(), in.Get<kit::ServiceClientBase>(),
        in.Get<LoginChannels>()});
  });
  builder.SetFactory<AuthenticationFlowBase>([](Initializer& in) -> std::shared_ptr<AuthenticationFlowBase> {
    return in.Get<AuthenticationFlow>();
  });
  builder.SetFactory<MigrationFlowBase>([](Initializer& in) -> std::shared_ptr<MigrationFlowBase> {
    const auto flow = in.Get<AuthenticationFlow>();
    return std::make_shared<MigrationFlow>(in.Get<AuthenticationFlowSettings>(),
                                           in.Get<kit::identity::IdentityServiceBase>(), flow, flow);
  });
  builder.SetFactory<MigrationFlowTracking>(
      [](Initializer& in) { return std::make_shared<MigrationFlowTracking>(TrackService(in)); });
}

}  // namespace kavrik::login
