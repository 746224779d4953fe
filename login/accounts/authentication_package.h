// The account kit's package: AuthenticationPackageBase hands out the account store, the SSO token
// store, the tracking, the flow, the migration flow and the settings. AuthenticationContainerPackage
// holds what the container built; AuthenticationPackage builds the parts itself and disposes them
// (migration flow, flow, tracking, SSO token store, account store, in that order).
//
// VdkDependencyAuthentication registers, each built once: the settings (the no-op callbacks until
// the game gives its own), the package, the account store (sealed preferences under the kit's app
// id), the singular SSO token store over the SSO token store, the store factory, the SSO token
// store (the factory's, honouring the settings' DisableSso), the tracking over the container's
// kit::track::TrackServiceBase, the empty LoginChannels list the channel registrations add to, the
// flow, the flow base (the same object) and the migration flow. Without a track service in the
// container the tracking counts nothing, said once at Warn.
//
// Main thread; the registration holds no state.
#pragma once

#include <memory>

#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "core/storage/preferences_base.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/identity/identity_package.h"
#include "kit/messaging/messaging_package.h"
#include "kit/track/track_service_base.h"
#include "login/accounts/authentication_flow.h"

namespace kavrik::login {

class AuthenticationPackageBase {
 public:
  virtual ~AuthenticationPackageBase() = default;
  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<AccountStoreBase> AccountStore() const = 0;
  virtual std::shared_ptr<SingularSsoTokenStoreBase> SsoTokenStore() const = 0;
  virtual std::shared_ptr<AuthenticationFlowTrackingBase> Tracking() const = 0;
  virtual std::shared_ptr<AuthenticationFlowBase> Flow() const = 0;
  virtual std::shared_ptr<MigrationFlowBase> MigrationFlow() const = 0;
  virtual std::shared_ptr<AuthenticationFlowSettings> Settings() const = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

struct AuthenticationPackageParts {
  std::shared_ptr<AuthenticationFlowSettings> settings;
  std::shared_ptr<AccountStoreBase> accountStore;
  std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore;
  std::shared_ptr<AuthenticationFlowTrackingBase> tracking;
  std::shared_ptr<AuthenticationFlowBase> flow;
  std::shared_ptr<MigrationFlowBase> migrationFlow;
};

// Hands out the parts it holds.
class AuthenticationPartsPackage : public AuthenticationPackageBase {
 public:
  std::shared_ptr<AccountStoreBase> AccountStore() const override { return parts_.accountStore; }
  std::shared_ptr<SingularSsoTokenStoreBase> SsoTokenStore() const override { return parts_.ssoTokenStore; }
  std::shared_ptr<AuthenticationFlowTrackingBase> Tracking() const override { return parts_.tracking; }
  std::shared_ptr<AuthenticationFlowBase> Flow() const override { return parts_.flow; }
  std::shared_ptr<MigrationFlowBase> MigrationFlow() const override { return parts_.migrationFlow; }
  std::shared_ptr<AuthenticationFlowSettings> Settings() const override { return parts_.settings; }

 protected:
  AuthenticationPackageParts parts_;
};

// The container owns and disposes the parts; the package only hands them out.
class AuthenticationContainerPackage final : public AuthenticationPartsPackage {
 public:
  using AuthenticationPackageBase::Dispose;
  // All six must be present ("settings", "accountStore", "ssoTokenStore", "tracking",
  // "authenticationFlow", "migrationFlow"); otherwise the package keeps none.
  explicit AuthenticationContainerPackage(AuthenticationPackageParts parts);

 protected:
  void Dispose(bool) override {}
};

class AuthenticationPackage final : public AuthenticationPartsPackage {
 public:
  using AuthenticationPackageBase::Dispose;
  // All seven must be present; then the package builds its parts over them.
  AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                        const std::shared_ptr<kit::identity::IdentityPackageBase>& identityPackage,
                        const std::shared_ptr<kit::messaging::MessagingPackageBase>& messagingPackage,
                        std::shared_ptr<kit::track::TrackServiceBase> trackService,
                        const std::shared_ptr<kit::ServicesCommonPackageBase>& servicesCommon,
                        const std::shared_ptr<core::PreferencesBase>& preferences,
                        std::shared_ptr<login::LoginChannels> loginChannels);
  // Ready parts; no migration flow, and the settings are not checked.
  AuthenticationPackage(std::shared_ptr<AuthenticationFlowSettings> settings,
                        std::shared_ptr<AccountStoreBase> accountStore,
                        std::shared_ptr<SingularSsoTokenStoreBase> ssoTokenStore,
                        std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                        std::shared_ptr<AuthenticationFlowBase> flow);
  ~AuthenticationPackage() override { Dispose(true); }

 protected:
  void Dispose(bool disposing) override;

 private:
  bool isDisposed_ = false;
};

class VdkDependencyAuthentication final
    : public core::Vdk::Dependency<core::VdkDependencyCoreUtil, kit::VdkDependencyServicesCommon,
                                   kit::identity::VdkDependencyServicesIdentity,
                                   kit::messaging::VdkDependencyServicesMessaging> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::login
