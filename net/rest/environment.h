// Environment, EnvironmentExtension and AppEnvironment: which backend the REST client talks to.
//
// BaseUrl gives "https://" and the environment's host, with no path and no trailing "/". The hosts
// are deployment values. AppEnvironment's stored choice is read from the preference
// "SavedServerState" ("DEV", "TEST", "PROD" exactly); nothing writes it (SaveState and Reset are
// hooks without a body). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage/i_preferences.h"

namespace kavrik::net::rest {

enum class Environment : std::int32_t { Dev = 0, Test = 1, Production = 2 };

class EnvironmentExtension {
 public:
  static constexpr std::string_view kProductionHost = "api.kavrikplus.com";
  static constexpr std::string_view kTestHost = "api-test.kavrikplus.com";
  static constexpr std::string_view kDevHost = "api-dev.kavrikplus.com";

  static std::string BaseUrl(Environment environment);
  static std::string StateKey(Environment environment);
  static Environment NextState(Environment environment);
};

class AppEnvironment {
 public:
  static constexpr std::string_view SavedServerStateKey = "SavedServerState";

  static AppEnvironment& Instance();
  rest::Environment Environment() const { return environment_; }
  void SetEnvironment(rest::Environment environment) { environment_ = environment; }
  bool IsSaved() const { return false; }
  void SaveState() {}
  static void Reset() {}
  static std::optional<rest::Environment> GetSavedEnvironmentState(core::IPreferences& preferences);

 private:
  rest::Environment environment_ = rest::Environment::Production;
};

}  // namespace kavrik::net::rest
