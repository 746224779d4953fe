// The per-environment values of the package provider: for each server environment (Dev, Test,
// Production, numbered as the application environment stores them) the maker's app id, the
// payments environment and client shared key, the experiment service environment, and the kit
// services and identity service environments.
//
// Dev and Test share the development app id and key and talk to the kit's staging services;
// Production has its own id and key and the production services. Purchases go to the payments
// environment Production in all three. ProviderEnvironmentTable::Of reads the ids and keys from
// the build settings it is given, so the table itself holds no secret.
//
// Value types, constant tables and pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/startup/provider_settings.h"
#include "core/util/enum_names.h"

namespace kavrik::app {

enum class ProviderEnvironment { Dev = 0, Test = 1, Production = 2 };
inline constexpr auto kProviderEnvironmentNames =
    core::MakeEnumTable<ProviderEnvironment>({{ProviderEnvironment::Dev, "Dev"},
                                              {ProviderEnvironment::Test, "Test"},
                                              {ProviderEnvironment::Production, "Production"}});
constexpr const auto& EnumNamesOf(ProviderEnvironment) { return kProviderEnvironmentNames; }
inline std::string_view ToString(ProviderEnvironment value) { return kProviderEnvironmentNames.Name(value); }

// The payments service's environment.
enum class IapEnvironment { Production = 0 };
inline constexpr auto kIapEnvironmentNames =
    core::MakeEnumTable<IapEnvironment>({{IapEnvironment::Production, "Production"}});
constexpr const auto& EnumNamesOf(IapEnvironment) { return kIapEnvironmentNames; }
inline std::string_view ToString(IapEnvironment value) { return kIapEnvironmentNames.Name(value); }

// The experiment service's environment.
enum class VexpEnvironment { Production = 0, Staging = 1, Development = 2 };
inline constexpr auto kVexpEnvironmentNames =
    core::MakeEnumTable<VexpEnvironment>({{VexpEnvironment::Production, "Production"},
                                          {VexpEnvironment::Staging, "Staging"},
                                          {VexpEnvironment::Development, "Development"}});
constexpr const auto& EnumNamesOf(VexpEnvironment) { return kVexpEnvironmentNames; }
inline std::string_view ToString(VexpEnvironment value) { return kVexpEnvironmentNames.Name(value); }

// The maker's web services' environment; the service kit's settings use this one.
enum class VarloServicesEnvironment : std::int32_t { Production = 0, Staging = 1, Internal = 2 };
inline constexpr auto kVarloServicesEnvironmentNames =
    core::MakeEnumTable<VarloServicesEnvironment>({{VarloServicesEnvironment::Production, "Production"},
                                                   {VarloServicesEnvironment::Staging, "Staging"},
                                                   {VarloServicesEnvironment::Internal, "Internal"}});
constexpr const auto& EnumNamesOf(VarloServicesEnvironment) { return kVarloServicesEnvironmentNames; }
inline std::string_view ToString(VarloServicesEnvironment value) {
  return kVarloServicesEnvironmentNames.Name(value);
}

// The identity service's environment; the service kit's identity service uses this one. The
// provider only picks Production or Staging; the further staging stacks are the kit's.
enum class IdentityServiceEnvironment : std::int32_t {
  Production = 0,
  Staging = 1,
  Staging2 = 2,
  Staging3 = 3
};
inline constexpr auto kIdentityServiceEnvironmentNames =
    core::MakeEnumTable<IdentityServiceEnvironment>({{IdentityServiceEnvironment::Production, "Production"},
                                                     {IdentityServiceEnvironment::Staging, "Staging"},
                                                     {IdentityServiceEnvironment::Staging2, "Staging2"},
                                                     {IdentityServiceEnvironment::Staging3, "Staging3"}});
constexpr const auto& EnumNamesOf(IdentityServiceEnvironment) { return kIdentityServiceEnvironmentNames; }
inline std::string_view ToString(IdentityServiceEnvironment value) {
  return kIdentityServiceEnvironmentNames.Name(value);
}

struct EnvironmentValues {
  std::string AppId;
  app::IapEnvironment IapEnvironment = app::IapEnvironment::Production;
  std::string IapClientSecretKey;
  app::VexpEnvironment VexpEnvironment = app::VexpEnvironment::Production;
  app::VarloServicesEnvironment VarloServicesEnvironment = app::VarloServicesEnvironment::Production;
  app::IdentityServiceEnvironment IdentityServiceEnvironment = app::IdentityServiceEnvironment::Production;
};

class ProviderEnvironmentTable {
 public:
  // A value outside the three environments reads as Production.
  static EnvironmentValues Of(ProviderEnvironment environment, const ProviderSettings& settings);
};

}  // namespace kavrik::app
