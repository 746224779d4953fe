// VdkDependencyAccountStores: the container registration of the account kit's stores. Registers,
// each built once: AccountStoreBase (the sealed AccountStorePreferences over the container's
// preferences and the kit's app id), SsoTokenStoreFactoryBase (SsoTokenStoreFactory),
// SsoTokenStoreBase (the factory's store for those preferences, single sign-on on),
// SingularSsoTokenStoreBase (one token over that store) and the empty LoginChannels list that the
// channel registrations add to. Holds no state; used on the building thread.
#pragma once

#include "core/container/vdk.h"
#include "core/core_registrations.h"

namespace kavrik::login {

class VdkDependencyAccountStores final : public core::Vdk::Dependency<core::VdkDependencyCoreUtil> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::login
