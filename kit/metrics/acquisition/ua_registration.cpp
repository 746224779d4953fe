/*
 * Registers with the container how the tracker, its settings, its strategies and its package are
 * made, and links analytics events to the tracker. When the tracker is made, decorators subscribe
 * it to application pause and to the service client's first Ready, which starts its session. The
 * AppsFlyer strategy joins the strategy list only if its settings exist and do not disable it. The
 * second Init subscribes to the analytics hooks and turns their events into tracker calls.
 * Subscriptions hold weak pointers and are removed by disposal callbacks.
 */
#include "kit/metrics/acquisition/ua_registration.h"

#include <memory>

#include "core/container/vdk_settings.h"
#include "core/logging/log.h"
#include "core/storage/preferences_base.h"
#include "core/threading/application_lifecycle.h"
#include "kit/common/service_client_base.h"
#include "kit/metrics/acquisition/apps_flyer_strategy.h"
#include "kit/metrics/acquisition/ua_package.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_service.h"

namespace kavrik::kit::acquisition {
namespace {

using Initializer = core::Vdk::Initializer;
using core::logging::Log;

// The application supplies the settings; without them the partner stays out (and says why).
bool Disabled(Initializer& in) {
  // Asked separately by the strategy factory, the wrapper factory and the list decorator, so that
  // all three agree; missing settings count as disabled and are logged on each call.
  const auto settings = in.Find<AppsFlyerSettings>();
  if (!settings) Log<VdkDependencyMetricsUserAcquisition>::Error("AppsFlyerSettings are not registered");
  return !settings || settings->ShouldDisableAppsFlyer;
}

// Returns the tracker it was given and only adds a subscription. Without a lifecycle or a tracker
// there is nothing to link, and the value passes through.
std::shared_ptr<UATrackerBase> FollowLifecycle(Initializer& in, std::shared_ptr<UATrackerBase> tracker) {
  const auto lifecycle = in.Get<core::threading::IApplicationLifecycleConsumer>();
  if (!lifecycle || !tracker) return tracker;
  // The handler lives in the lifecycle's event; a strong pointer there would keep the tracker
  // alive for as long as it is subscribed.
  std::weak_ptr<UATrackerBase> weakTracker = tracker;
  const auto token = lifecycle->Paused().Subscribe([weakTracker](bool paused) {
    const auto owner = weakTracker.lock();
    if (!owner) return;
    // One event carries both directions: true means paused, false means resumed.
    if (paused) {
      owner->OnApplicationPaused();
    } else {
      owner->OnApplicationResumed();
    }
  });
  // Held weakly because the lifecycle may be gone by the time the tracker is disposed; then there
  // is nothing to unsubscribe from.
  std::weak_ptr<core::threading::IApplicationLifecycleConsumer> weakLifecycle = lifecycle;
  in.OnDispose<UATrackerBase>([weakLifecycle, token](const std::shared_ptr<UATrackerBase>&) {
    if (const auto owner = weakLifecycle.lock()) owner->Paused().Unsubscribe(token);
  });
  return tracker;
}

// The first Ready starts the session once; the handler removes itself first.
std::shared_ptr<UATrackerBase> StartOnFirstReady(Initializer& in, std::shared_ptr<UATrackerBase> tracker) {
  const auto client = in.Get<ServiceClientBase>();
  if (!client || !tracker) return tracker;
  std::weak_ptr<UATrackerBase> weakTracker = tracker;
  std::weak_ptr<ServiceClientBase> weakClient = client;
  // The handler needs its own token, which is known only once Subscribe has returned. Both sides
  // therefore share one heap cell that is filled afterwards; a token captured by value would still
  // hold 0.
  auto token = std::make_shared<platform::SubscriptionToken>(0);
  *token = client->Ready().Subscribe([weakTracker, weakClient, token](ServiceClientBase&) {
    if (const auto owner = weakClient.lock()) owner->Ready().Unsubscribe(*token);
    if (const auto owner = weakTracker.lock()) owner->StartTrackingSession();
  });
  // Covers a tracker that is disposed before the client ever becomes ready.
  in.OnDispose<UATrackerBase>([weakClient, token](const std::shared_ptr<UATrackerBase>&) {
    if (const auto owner = weakClient.lock()) owner->Ready().Unsubscribe(*token);
  });
  return tracker;
}

// Subscribes one analytics handler and ties its removal to the disposal of the analytics service.
// The `hooks` argument must be the object that owns `hook`, since its lifetime decides whether the
// hook may still be touched.
template <typename A, typename Handler>
void Hook(Initializer& in, analytics::AnalyticsHooksBase::Hook<A>& hook, Handler handler,
          const std::shared_ptr<analytics::AnalyticsHooksBase>& hooks) {
  const auto token = hook.Subscribe(std::move(handler));
  std::weak_ptr<analytics::AnalyticsHooksBase> weakHooks = hooks;
  // A raw pointer into the hooks object. It is used only after weakHooks has been locked, which
  // keeps that object alive during Unsubscribe.
  auto* slot = &hook;
  in.OnDispose<analytics::AnalyticsServiceBase>(
      [weakHooks, slot, token](const std::shared_ptr<analytics::AnalyticsServiceBase>&) {
        if (const auto alive = weakHooks.lock()) slot->Unsubscribe(token);
      });
}

}  // namespace

void VdkDependencyMetricsUserAcquisition::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<UATrackerSettings>([](Initializer& in) {
    UATrackerSettings::Builder settings;
    // The bundle version is the kit's application version; without VdkSettings it keeps the
    // builder's default.
    if (const auto kit = in.Get<core::VdkSettings>()) settings.GameBundleVersion = kit->AppVersion();
    return settings.Build();
  });
  builder.SetFactory<UserAcquisitionPackageBase>(
      [](Initializer& in) -> std::shared_ptr<UserAcquisitionPackageBase> {
        return std::make_shared<UserAcquisitionContainerPackage>(in.Get<UATrackerBase>());
      });
  // No adapter is supplied by default, here or for the partner toggle below, so the tracker is
  // built with null for both.
  builder.SetFactory<SKAdConversionValueAdapterBase>(
      [](Initializer&) -> std::shared_ptr<SKAdConversionValueAdapterBase> { return nullptr; });
  builder.SetFactory<IMMPToggleConfigAdapterBase>(
      [](Initializer&) -> std::shared_ptr<IMMPToggleConfigAdapterBase> { return nullptr; });
  builder.SetFactory<UATrackerBase>([](Initializer& in) -> std::shared_ptr<UATrackerBase> {
    // A missing list is treated as an empty one, so the tracker is still made.
    const auto strategies = in.Get<StrategyArray>();
    return std::make_shared<UATracker>(
        in.Get<core::PreferencesBase>(), true, in.Get<SKAdConversionValueAdapterBase>(),
        in.Get<IMMPToggleConfigAdapterBase>(), in.Get<UATrackerSettings>(),
        in.Get<external_facades::TrackServiceBase>(), strategies ? *strategies : StrategyArray());
  });
  builder.AddDecorator<UATrackerBase>(FollowLifecycle);
  builder.AddDecorator<UATrackerBase>(StartOnFirstReady);
  // The base list is empty; the decorator at the end of this Init adds the AppsFlyer strategy.
  builder.SetFactory<StrategyArray>([](Initializer&) { return std::make_shared<StrategyArray>(); });
  builder.SetFactory<external_facades::TrackServiceBase>(
      [](Initializer& in) -> std::shared_ptr<external_facades::TrackServiceBase> {
        return std::make_shared<external_facades::implementations::TrackService>(
            in.Get<track::TrackServiceBase>());
      });
  builder.SetFactory<AppsFlyerTrackerStrategy>(
      [](Initializer& in) -> std::shared_ptr<AppsFlyerTrackerStrategy> {
        // Null tells that the partner is out; the list decorator makes the same check and so does
        // not add this null to the strategies.
        if (Disabled(in)) return nullptr;
        return std::make_shared<AppsFlyerTrackerStrategy>(
            in.Get<external_facades::TrackServiceBase>(), in.Get<core::DeviceInfoBase>(),
            in.Get<AppsFlyerSettings>(), in.Get<AppsFlyerWrapperBase>());
      });
  builder.SetFactory<AppsFlyerWrapperBase>([](Initializer& in) -> std::shared_ptr<AppsFlyerWrapperBase> {
    if (Disabled(in)) return nullptr;
    return std::make_shared<AppsFlyerWrapper>();
  });
  builder.AddDecorator<StrategyArray>([](Initializer& in, std::shared_ptr<StrategyArray> given) {
    if (Disabled(in)) return given;
    // Works on a copy, so the list it was given stays unchanged for anyone else who holds it. With
    // the empty base list the result has one entry.
    auto strategies = std::make_shared<StrategyArray>(given ? *given : StrategyArray());
    strategies->push_back(in.Get<AppsFlyerTrackerStrategy>());
    return strategies;
  });
}

void VdkDependencyMetricsUserAcquisitionAnalytics::Init(core::Vdk::Builder& builder) {
  // The service itself is returned unchanged; decorating it is only the occasion to attach the
  // handlers. Without hooks, no analytics event reaches the tracker from here.
  builder.AddDecorator<analytics::AnalyticsServiceBase>([](Initializer& in,
                                                           std::shared_ptr<analytics::AnalyticsServiceBase>
                                                               service) {
    const auto hooks = in.Get<analytics::AnalyticsHooksBase>();
    if (!hooks) return service;
    // The tracker is fetched when each event arrives, through the container kept weakly.
    std::weak_ptr<core::VdkInitializer> weakIn = in.weak_from_this();
    // A strong pointer to the container in these handlers would keep it alive while they are
    // subscribed. Once the container is gone the result is null and the event is ignored.
    const auto tracker = [weakIn]() -> std::shared_ptr<UATrackerBase> {
      const auto owner = weakIn.lock();
      return owner ? owner->Get<UATrackerBase>() : nullptr;
    };
    using analytics::AnalyticsHooksBase;
    Hook(
        in, hooks->LevelUp(),
        [tracker](AnalyticsHooksBase&, const analytics::LevelUpEventArgs& args) {
          if (const auto ua = tracker()) ua->OnLeveledUp(args.Level);
        },
        hooks);
    Hook(
        in, hooks->FtueCompleted(),
        [tracker](AnalyticsHooksBase&, const analytics::FtueCompletedEventArgs&) {
          if (const auto ua = tracker()) ua->OnFTUECompleted();
        },
        hooks);
    Hook(
        in, hooks->TutorialCompleted(),
        [tracker](AnalyticsHooksBase&, const analytics::TutorialCompletedEventArgs& args) {
          if (const auto ua = tracker()) ua->OnTutorialCompleted(args.TutorialName);
        },
        hooks);
    Hook(
        in, hooks->GameAction(),
        [tracker](AnalyticsHooksBase&, const analytics::GameActionEventArgs& args) {
          // Fetched once and kept for the whole handler, so the definition check and the tracking
          // call use the same tracker.
          const auto ua = tracker();
          if (!ua) return;
          // Game actions are general analytics events; those the tracker has no definition for are
          // left out with a trace line, not an error.
          if (!ua->HasEventDefinition(args.GameAction)) {
            Log<VdkDependencyMetricsUserAcquisitionAnalytics>::Trace(
                "No User Acquisition event was found for event name {0}, it will not be tracked via the User "
                "Acquisition SDK.",
                args.GameAction);
            return;
          }
          UAParameters pairs;
          for (std::size_t i = 0; i < args.Parameters.size(); ++i) {
            // The arguments come without names, so their position becomes the key: the values "a"
            // and "b" are sent as key0 = "a" and key1 = "b". Reordering them at the source changes
            // which key each value gets.
            pairs.emplace_back("key" + std::to_string(i), args.Parameters[i]);
          }
          ua->TrackCustomEvent(args.GameAction, pairs);
        },
        hooks);
    // Only the fact of the login is passed on; the event's arguments are not read.
    Hook(
        in, hooks->UserAuthenticated(),
        [tracker](AnalyticsHooksBase&, const analytics::UserAuthenticatedEventArgs&) {
          if (const auto ua = tracker()) ua->TrackLogin();
        },
        hooks);
    return service;
  });
}

}  // namespace kavrik::kit::acquisition
