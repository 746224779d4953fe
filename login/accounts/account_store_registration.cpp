#include "login/accounts/account_store_registration.h"

#include <memory>

#include "core/container/vdk_settings.h"
#include "core/storage/preferences_base.h"
#include "login/accounts/account_stores.h"
#include "login/accounts/login_channels.h"

namespace kavrik::login {

using Initializer = core::Vdk::Initializer;

namespace {
// The maker's games share tokens across applications unless a build turns it off.
constexpr bool kDisableSso = false;
}  // namespace

void VdkDependencyAccountStores::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<AccountStoreBase>([](Initializer& in) -> std::shared_ptr<AccountStoreBase> {
    return std::make_shared<AccountStorePreferences>(in.Get<core::PreferencesBase>(),
                                                     in.Get<core::VdkSettings>()->AppId());
  });
  builder.SetFactory<SsoTokenStoreFactoryBase>([](Initializer&) -> std::shared_ptr<SsoTokenStoreFactoryBase> {
    return std::make_shared<SsoTokenStoreFactory>();
  });
  builder.SetFactory<SsoTokenStoreBase>([](Initializer& in) {
    return in.Get<SsoTokenStoreFactoryBase>()->CreateTokenStore(
        in.Get<core::PreferencesBase>(), in.Get<core::VdkSettings>()->AppId(), kDisableSso);
  });
  builder.SetFactory<SingularSsoTokenStoreBase>(
      [](Initializer& in) -> std::shared_ptr<SingularSsoTokenStoreBase> {
        return std::make_shared<SingularSsoTokenStoreWrappingMultiple>(in.Get<SsoTokenStoreBase>());
      });
  builder.SetFactory<LoginChannels>([](Initializer&) { return std::make_shared<LoginChannels>(); });
}

}  // namespace kavrik::login
