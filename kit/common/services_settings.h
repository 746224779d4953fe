// ServicesSettings and its Builder: how every call to the maker's web services is shaped (the
// application id, the base URL, the time limit of one request, the compression threshold of
// request bodies and whether an empty reply body is acceptable).
//
// Settings are built once and only read afterwards, so they may be read from any thread. No
// creation here throws: failed checks are logged and leave the default state (constructor) or a
// value built anyway (Build). Shared by std::shared_ptr; the dispatcher is shared, not owned.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup/provider_environment.h"
#include "core/text/date_time.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/enum_names.h"

namespace kavrik::kit {

// The one environment enumeration of the maker's services: the package provider picks it per
// server environment and the kit's settings carry it.
using VarloServicesEnvironment = app::VarloServicesEnvironment;
using app::kVarloServicesEnvironmentNames;
using app::ToString;

class ServicesSettings {
 public:
  class Builder;
  using Dispatcher = std::shared_ptr<core::threading::ThreadDispatcherBase>;

  static constexpr std::uint32_t kDefaultMinimumCompressionLength = 512;

  // The base URL of each environment (https, ending in "/").
  static const std::map<kit::VarloServicesEnvironment, std::string>& VarloServicesUrls();
  // The table's URL of `environment`; empty for a value outside the table.
  static std::string UrlOf(kit::VarloServicesEnvironment environment);

  ServicesSettings() = default;
  // `serviceTimeout` in seconds. A null id or URL or a negative time keeps the default state.
  ServicesSettings(const std::optional<std::string>& varloAppId, const std::optional<std::string>& serviceUrl,
                   float serviceTimeout, std::optional<std::uint32_t> minimumCompressionLength,
                   kit::VarloServicesEnvironment environment);

  const std::optional<std::string>& VarloAppId() const { return varloAppId_; }
  const std::string& VarloServiceUrl() const { return varloServiceUrl_; }
  core::TimeSpan ServiceTimeoutTimeSpan() const { return serviceTimeoutTimeSpan_; }
  float ServiceTimeout() const;
  const Dispatcher& ThreadDispatcher() const { return threadDispatcher_; }
  std::optional<std::uint32_t> MinimumCompressionLength() const { return minimumCompressionLength_; }
  kit::VarloServicesEnvironment VarloServicesEnvironment() const { return environment_; }
  bool AllowNullHttpResponses() const { return allowNullHttpResponses_; }

 private:
  friend class Builder;

  std::optional<std::string> varloAppId_;
  std::string varloServiceUrl_;
  core::TimeSpan serviceTimeoutTimeSpan_{0};
  Dispatcher threadDispatcher_;
  std::optional<std::uint32_t> minimumCompressionLength_ = kDefaultMinimumCompressionLength;
  kit::VarloServicesEnvironment environment_ = kit::VarloServicesEnvironment::Production;
  bool allowNullHttpResponses_ = false;
};

class ServicesSettings::Builder {
 public:
  Builder() = default;
  // Copies everything but AllowNullHttpResponses and AllowCustomServiceUrl, which stay false.
  explicit Builder(const ServicesSettings& settings);

  const std::optional<std::string>& VarloAppId() const { return varloAppId_; }
  Builder& SetVarloAppId(std::optional<std::string> value);
  const std::string& VarloServiceUrl() const { return varloServiceUrl_; }
  Builder& SetVarloServiceUrl(std::string value);
  core::TimeSpan ServiceTimeoutTimeSpan() const { return serviceTimeoutTimeSpan_; }
  Builder& SetServiceTimeoutTimeSpan(core::TimeSpan value);
  const Dispatcher& ThreadDispatcher() const { return threadDispatcher_; }
  Builder& SetThreadDispatcher(Dispatcher value);
  std::optional<std::uint32_t> MinimumCompressionLength() const { return minimumCompressionLength_; }
  Builder& SetMinimumCompressionLength(std::optional<std::uint32_t> value);
  kit::VarloServicesEnvironment VarloServicesEnvironment() const { return environment_; }
  Builder& SetVarloServicesEnvironment(kit::VarloServicesEnvironment value);
  bool AllowCustomServiceUrl() const { return allowCustomServiceUrl_; }
  Builder& SetAllowCustomServiceUrl(bool value);
  bool AllowNullHttpResponses() const { return allowNullHttpResponses_; }
  Builder& SetAllowNullHttpResponses(bool value);

  std::shared_ptr<ServicesSettings> Build() const;

 private:
  std::optional<std::string> varloAppId_;
  std::string varloServiceUrl_;
  core::TimeSpan serviceTimeoutTimeSpan_ = std::chrono::seconds(10);
  Dispatcher threadDispatcher_;
  std::optional<std::uint32_t> minimumCompressionLength_ = kDefaultMinimumCompressionLength;
  kit::VarloServicesEnvironment environment_ = kit::VarloServicesEnvironment::Production;
  bool allowCustomServiceUrl_ = false;
  bool allowNullHttpResponses_ = false;
};

}  // namespace kavrik::kit
