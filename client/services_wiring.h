// The game services over the kit: the track adapter the game event tracker sends through, and the
// ad manager with its advertising-id authorisation service.
//
// KavrikDependencyTrackService registers ITrackService as a VTrackService over the container's
// track and analytics packages, the device information and a heartbeat of the thread
// dispatcher (ticking on the main thread).
//
// KavrikDependencyAds (the "ads" package) registers the default advertising-id authorisation
// service and the ad manager over the ads engine, the game event tracker and the attribution
// service. InitAdManager is the login's session step that starts the ads for the signed-in player
// when they have not started yet; LastUsedAccount gives InitAdService the stored account.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/container/vdk.h"
#include "kit/metrics/analytics/analytics_registration.h"

namespace kavrik::client {

class KavrikDependencyTrackService final : public core::Vdk::Dependency<kit::analytics::VdkDependencyMetricsAnalytics> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyAds final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

void InitAdManager(const core::Vdk& vdk);
std::optional<std::pair<std::string, std::string>> LastUsedAccount(const core::Vdk& vdk);

}  // namespace kavrik::client
