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
//
// KavrikDependencyExperiments (the "vexp" package) registers the experiment manager over the kit's
// experiment package, the kit's preferences, the current environment's experiment environment and
// the game event tracker; FetchExperiments is the login's session step that asks for the
// assignments. KavrikDependencyNotifications (the "notifications" package) registers the local
// notification service over the device's notification centre and the push service with the build
// settings' push app id. KavrikDependencyAttributionWrapper makes the game's attribution wrapper
// the container's wrapper, after the acquisition units. InstallDeepLinks makes the deep linker the
// handler of the attribution SDK's deep-link event and the game screen's notification reminders
// the real ones.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/startup/package_provider.h"
#include "core/container/vdk.h"
#include "kit/metrics/analytics/analytics_registration.h"
#include "kit/vexp/vexp_package.h"

namespace kavrik::client {

class KavrikDependencyTrackService final
    : public core::Vdk::Dependency<kit::analytics::VdkDependencyMetricsAnalytics> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyAds final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyExperiments final : public core::Vdk::Dependency<kit::vexp::VdkDependencyServicesVexp> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyNotifications final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyAttributionWrapper final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

void FetchExperiments(const core::Vdk& vdk);
void InstallDeepLinks(app::KavrikPackageProvider& provider);
// The deep linker's entry for a tapped local notification.
void OnLocalNotificationPayload(const std::string& notificationId, const std::string& payload);

void InitAdManager(const core::Vdk& vdk);
std::optional<std::pair<std::string, std::string>> LastUsedAccount(const core::Vdk& vdk);

}  // namespace kavrik::client
