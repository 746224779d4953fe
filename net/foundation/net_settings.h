// NetSettings: the configuration of the web clients and of the network-status check, made by
// NetSettings::Builder from fixed defaults. ActiveCheckArtificialLatency never travels through a
// builder: built settings always have 0 there, and only the settings' own setter changes it.
//
// Immutable by convention once handed out; shared by std::shared_ptr; any thread may read.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/text/date_time.h"

namespace kavrik::net {

// The one list of properties, in their order: type, name, default.
#define KAVRIK_NET_SETTINGS(X)                                              \
  X(core::TimeSpan, ActiveCheckTimeoutTimeSpan, std::chrono::seconds(5))    \
  X(core::TimeSpan, PeriodicCheckDelayTimeSpan, std::chrono::seconds(10))   \
  X(std::string, ActiveCheckUrl, std::string(kDefaultActiveCheckHost))      \
  X(int, ActiveCheckPort, 80)                                               \
  X(float, LagSignalThresholdFraction, 0.5f)                                \
  X(core::TimeSpan, DefaultTimeoutTimeSpan, std::chrono::seconds(15))       \
  X(core::TimeSpan, DefaultProgressTimeoutTimeSpan, core::TimeSpan::zero()) \
  X(int, MaxInternalErrorRetries, 3)                                        \
  X(int, MaxConcurrentRequests, 10)                                         \
  X(core::TimeSpan, WebQueueWaitForInternetTimeoutTimeSpan, std::chrono::seconds(5))

#define KAVRIK_NET_SETTING_MEMBER(Type, Name, Default)       \
 public:                                                     \
  const Type& Name() const { return Name##_; }               \
  void Set##Name(Type value) { Name##_ = std::move(value); } \
                                                             \
 private:                                                    \
  Type Name##_ = Default;

// The deployment's host of the maker's web API, which the active check probes.
inline constexpr const char* kDefaultActiveCheckHost = "api.varlo.com";

class NetSettings {
  KAVRIK_NET_SETTINGS(KAVRIK_NET_SETTING_MEMBER)
  KAVRIK_NET_SETTING_MEMBER(core::TimeSpan, ActiveCheckArtificialLatency, core::TimeSpan::zero())

 public:
  class Builder;
};

class NetSettings::Builder {
  KAVRIK_NET_SETTINGS(KAVRIK_NET_SETTING_MEMBER)
  KAVRIK_NET_SETTING_MEMBER(core::TimeSpan, ActiveCheckArtificialLatency, core::TimeSpan::zero())

 public:
  Builder() = default;
  // The defaults, then every property of `settings` except the artificial latency.
  explicit Builder(const NetSettings& settings);
  std::shared_ptr<NetSettings> Build() const;
};

}  // namespace kavrik::net
