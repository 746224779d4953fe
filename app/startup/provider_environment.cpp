/*
 * Fills one record per call, copying the app id and payments key from the given settings; Dev and
 * Test return from inside the switch, while Production, and a value that matches no case, reaches
 * the assignments below it.
 */
#include "app/startup/provider_environment.h"

namespace kavrik::app {

EnvironmentValues ProviderEnvironmentTable::Of(ProviderEnvironment environment,
                                               const ProviderSettings& settings) {
  EnvironmentValues values;
  values.IapEnvironment = IapEnvironment::Production;
  switch (environment) {
    case ProviderEnvironment::Dev:
    case ProviderEnvironment::Test:
      values.AppId = settings.DevAppId;
      values.IapClientSecretKey = settings.ClientSecretIapKeyDev;
      // The one value that differs between the two: Dev gets Development and Test gets Staging.
      values.VexpEnvironment =
          environment == ProviderEnvironment::Dev ? VexpEnvironment::Development : VexpEnvironment::Staging;
      values.VarloServicesEnvironment = VarloServicesEnvironment::Staging;
      values.IdentityServiceEnvironment = IdentityServiceEnvironment::Staging;
      return values;
    case ProviderEnvironment::Production: break;
  }
  values.AppId = settings.ProductionAppId;
  values.IapClientSecretKey = settings.ClientSecretIapKeyProd;
  values.VexpEnvironment = VexpEnvironment::Production;
  values.VarloServicesEnvironment = VarloServicesEnvironment::Production;
  values.IdentityServiceEnvironment = IdentityServiceEnvironment::Production;
  return values;
}

}  // namespace kavrik::app
