/*
 * Assembles the metrics package and connects it to the container. The constructor creates the
 * shared state, then the core, then the area loggers, all over that one state; Dispose closes them
 * and clears the raw pointers in it. Init registers factories for the settings, the package and
 * its core, plus two decorators that subscribe the package to the service client's readiness and
 * to the application lifecycle. Those handlers look up the core at each event and call it, and the
 * subscriptions are removed when the container disposes the package.
 */
#include "kit/metrics/vtrack/vtrack_package.h"

#include "core/container/vdk_settings.h"
#include "core/device/device_info.h"
#include "core/result/multi_preconditions.h"
#include "core/threading/application_lifecycle.h"

namespace kavrik::kit::metrics::vtrack {

VTrackPackage::VTrackPackage(std::shared_ptr<const VTrackSettings> settings,
                             const std::shared_ptr<track::TrackPackageBase>& track,
                             std::shared_ptr<kavrik::core::PreferencesBase> preferences,
                             std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                             std::shared_ptr<kavrik::core::DeviceInfoBase> deviceInfo) {
  kavrik::core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(track, "track");
  checks.NotNull(preferences, "preferences");
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(deviceInfo, "deviceInfo");
  // Returning here leaves the shared state, the core and the loggers unset, which is why Dispose
  // tests each pointer before using it.
  if (!checks.IsSuccessful()) return;
  // The shared state repeats the null checks, this time on the service itself: if Service() gives
  // null, all four of its pointers stay null. The core is still built, but it then finds no
  // session and its load id calls return false.
  sharedState_ = std::make_shared<VTrackSharedState>(std::move(settings), track->Service(),
                                                     std::move(preferences), std::move(servicesCommon));
  // The core can be built before the loggers because it reads the Visit and Install pointers at
  // each trigger, not in its constructor.
  core_ = std::make_shared<VTrackCore>(sharedState_, std::move(deviceInfo));
  Construct();
}

VTrackPackage::VTrackPackage(std::shared_ptr<const VTrackSettings> settings,
                             const std::shared_ptr<track::TrackPackageBase>& track,
                             std::shared_ptr<kavrik::core::PreferencesBase> preferences,
                             std::shared_ptr<ServicesCommonPackageBase> servicesCommon)
    : VTrackPackage(std::move(settings), track, std::move(preferences), std::move(servicesCommon),
                    kavrik::core::DeviceInfo::Instance()) {}

void VTrackPackage::Construct() {
  termsOfService_ = std::make_shared<VTrackTermsOfService>(sharedState_);
  economy_ = std::make_shared<VTrackEconomy>(sharedState_);
  graph_ = std::make_shared<VTrackGraph>(sharedState_);
  inAppPurchase_ = std::make_shared<VTrackInAppPurchase>(sharedState_);
  messaging_ = std::make_shared<VTrackMessaging>(sharedState_);
  guilds_ = std::make_shared<VTrackGuilds>(sharedState_);
  demographics_ = std::make_shared<VTrackDemographics>(sharedState_);
  locale_ = std::make_shared<VTrackLocale>(sharedState_);
  // Building this logger and the install logger sets Visit and Install in the shared state; until
  // then the core's triggers find null there.
  visit_ = std::make_shared<VTrackVisit>(sharedState_);
  install_ = std::make_shared<VTrackInstall>(sharedState_);
  social_ = std::make_shared<VTrackSocial>(sharedState_);
}

void VTrackPackage::Dispose(bool disposing) {
  // Makes a second call harmless.
  if (disposed_) return;
  if (disposing) {
    // Generic because the members have different types; it skips those that an early return in the
    // constructor left null.
    const auto dispose = [](const auto& logger) {
      if (logger) logger->Dispose();
    };
    dispose(messaging_);
    dispose(inAppPurchase_);
    dispose(graph_);
    dispose(economy_);
    dispose(termsOfService_);
    dispose(guilds_);
    dispose(demographics_);
    dispose(locale_);
    dispose(visit_);
    dispose(install_);
    dispose(social_);
    dispose(core_);
    if (sharedState_) {
      // The loggers it points at are about to go with the package.
      sharedState_->Visit = nullptr;
      // The core and the loggers share ownership of this state, so it can outlive the package;
      // with null pointers TriggerVisit returns false and TriggerInstall treats the event as
      // refused.
      sharedState_->Install = nullptr;
      sharedState_->Dispose();
    }
  }
  disposed_ = true;
}

namespace {

using Initializer = kavrik::core::Vdk::Initializer;

// The package's core at the moment of an event; none when the package is gone or could not be
// built. The handlers hold the container's instance weakly, so they never keep it alive.
std::shared_ptr<VTrackCoreBase> CoreOf(const std::weak_ptr<VTrackPackageBase>& weakPackage) {
  // The lock holds the package while its core is fetched, and the returned pointer then keeps the
  // core alive for the handler's call.
  const auto package = weakPackage.lock();
  return package ? package->Core() : nullptr;
}

}  // namespace

void VdkDependencyMetricsVTrack::Init(kavrik::core::Vdk::Builder& builder) {
  builder.SetFactory<VTrackSettings>([](Initializer& in) {
    const auto kit = in.Get<kavrik::core::VdkSettings>();
    // The builder takes both values or neither, so a missing version also leaves the app id empty.
    return VTrackSettings::Builder(kit->AppId(), kit->AppVersion()).Build();
  });
  builder.SetFactory<VTrackPackageBase>([](Initializer& in) {
    // Yields a package object even when a dependency is null; such a package has no core, and the
    // event handlers below then do nothing.
    return std::static_pointer_cast<VTrackPackageBase>(std::make_shared<VTrackPackage>(
        in.Get<VTrackSettings>(), in.Get<track::TrackPackageBase>(), in.Get<kavrik::core::PreferencesBase>(),
        in.Get<ServicesCommonPackageBase>(), in.Get<kavrik::core::DeviceInfoBase>()));
  });
  builder.SetFactory<VTrackCoreBase>([](Initializer& in) {
    const auto package = in.Get<VTrackPackageBase>();
    // Taken from the package, so callers get the same core that the handlers drive.
    return package ? package->Core() : nullptr;
  });

  // Readiness: the first Ready of the service client runs the install trigger, once per run.
  builder.AddDecorator<VTrackPackageBase>(
      [](Initializer& in, std::shared_ptr<VTrackPackageBase> package) -> std::shared_ptr<VTrackPackageBase> {
        const auto client = in.Get<ServiceClientBase>();
        if (!client) return package;
        std::weak_ptr<VTrackPackageBase> weakPackage = package;
        // The handler needs its own token, which Subscribe returns only after the handler has been
        // created; the shared holder lets the value be filled in afterwards.
        auto token = std::make_shared<platform::SubscriptionToken>(0);
        // Weak because the client's event stores the handler: a strong pointer in it would make
        // the client keep itself alive.
        std::weak_ptr<ServiceClientBase> weakClient = client;
        *token = client->Ready().Subscribe([weakPackage, token, weakClient](ServiceClientBase&) {
          // Unsubscribes before acting, so a later Ready doesn't trigger again. If Ready comes
          // before the application start, the install logger refuses the event, the core marks it
          // pending, and OnAppStarted sends it.
          if (const auto owner = weakClient.lock()) owner->Ready().Unsubscribe(*token);
          if (const auto core = CoreOf(weakPackage)) core->OnUserAuthenticated();
        });
        // Covers a package disposed before Ready ever came, whose handler would otherwise stay
        // subscribed.
        in.OnDispose<VTrackPackageBase>([token, weakClient](const std::shared_ptr<VTrackPackageBase>&) {
          if (const auto owner = weakClient.lock()) owner->Ready().Unsubscribe(*token);
        });
        return package;
      });

  // Lifecycle: start, pause/resume and stop reach the core that is current at the event.
  builder.AddDecorator<VTrackPackageBase>(
      [](Initializer& in, std::shared_ptr<VTrackPackageBase> package) -> std::shared_ptr<VTrackPackageBase> {
        const auto lifecycle = in.Get<kavrik::core::threading::IApplicationLifecycleConsumer>();
        // Without a lifecycle source the package is returned as it is, and the core gets no start,
        // so its loggers keep refusing events unless OnAppStarted is called elsewhere.
        if (!lifecycle) return package;
        std::weak_ptr<VTrackPackageBase> weakPackage = package;
        const auto started = lifecycle->Started().Subscribe([weakPackage] {
          if (const auto core = CoreOf(weakPackage)) core->OnAppStarted();
        });
        const auto paused = lifecycle->Paused().Subscribe([weakPackage](bool isPaused) {
          // One event carries both directions: true means paused, false means resumed, and
          // resuming also triggers a visit.
          if (const auto core = CoreOf(weakPackage)) isPaused ? core->OnAppPaused() : core->OnAppResumed();
        });
        const auto stopped = lifecycle->Stopped().Subscribe([weakPackage] {
          if (const auto core = CoreOf(weakPackage)) core->OnAppShutdown();
        });
        std::weak_ptr<kavrik::core::threading::IApplicationLifecycleConsumer> weak = lifecycle;
        in.OnDispose<VTrackPackageBase>(
            [weak, started, paused, stopped](const std::shared_ptr<VTrackPackageBase>&) {
              // The lifecycle source may be gone by the time the package is disposed, in which
              // case there is nothing left to unsubscribe from.
              if (const auto owner = weak.lock()) {
                owner->Started().Unsubscribe(started);
                owner->Paused().Unsubscribe(paused);
                owner->Stopped().Unsubscribe(stopped);
              }
            });
        return package;
      });
}

}  // namespace kavrik::kit::metrics::vtrack
