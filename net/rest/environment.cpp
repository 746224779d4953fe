/*
 * Turns an environment into its base URL, its stored key and its successor, and a stored key back
 * into an environment. The texts StateKey returns are the ones GetSavedEnvironmentState accepts,
 * so the two must change together.
 */
#include "net/rest/environment.h"

namespace kavrik::net::rest {

std::string EnvironmentExtension::BaseUrl(Environment environment) {
  switch (environment) {
    case Environment::Production: return "https://" + std::string(kProductionHost);
    case Environment::Test: return "https://" + std::string(kTestHost);
    // Dev lands here, and so does any value outside the enumeration.
    default: return "https://" + std::string(kDevHost);
  }
}

std::string EnvironmentExtension::StateKey(Environment environment) {
  if (environment == Environment::Dev) return "DEV";
  if (environment == Environment::Production) return "PROD";
  return "TEST";
}

// Steps round the cycle Dev, Test, Production, Dev; a value outside the enumeration goes to Test.
Environment EnvironmentExtension::NextState(Environment environment) {
  switch (environment) {
    case Environment::Dev: return Environment::Test;
    case Environment::Test: return Environment::Production;
    case Environment::Production: return Environment::Dev;
  }
  return Environment::Test;
}

AppEnvironment& AppEnvironment::Instance() {
  static AppEnvironment instance;
  return instance;
}

std::optional<Environment> AppEnvironment::GetSavedEnvironmentState(core::IPreferences& preferences) {
  const auto stored = preferences.GetString(SavedServerStateKey, std::nullopt);
  if (!stored.has_value()) return std::nullopt;
  if (*stored == "DEV") return Environment::Dev;
  if (*stored == "TEST") return Environment::Test;
  if (*stored == "PROD") return Environment::Production;
  // An unlisted text, "dev" for instance, reads like no saved choice.
  return std::nullopt;
}

}  // namespace kavrik::net::rest
