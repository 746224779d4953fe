/*
 * Registers with the container how the analytics pieces are made and connects the finished service
 * to the events that drive it. Factories resolve their arguments through the Initializer, so one
 * piece pulls in the others it needs. The two decorators return the service they were given after
 * subscribing it to the client's Ready and to the heartbeat, and they register the matching
 * unsubscribe for its disposal. The log unit decorates the settings instead, replacing them with a
 * copy that has a log facade.
 */
#include "kit/metrics/analytics/analytics_registration.h"

#include <memory>

#include "core/container/vdk_settings.h"
#include "core/threading/heart_beat.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/metrics/analytics/vdk_log_service_adapter.h"

namespace kavrik::kit::analytics {
namespace {

using Initializer = core::Vdk::Initializer;

// The service client's first Ready reaches the service once; the handler removes itself first.
std::shared_ptr<AnalyticsServiceBase> AuthenticateOnFirstReady(
    Initializer& in, std::shared_ptr<AnalyticsServiceBase> service) {
  const auto client = in.Get<ServiceClientBase>();
  // Without a client there is nothing to wait for, and the service goes on undecorated.
  if (!client || !service) return service;
  // Weak on both sides: the handler lives in the client's subscriber list, where a strong pointer
  // would keep the service alive, and a strong pointer to the client would make the client hold
  // itself.
  std::weak_ptr<AnalyticsServiceBase> weakService = service;
  std::weak_ptr<ServiceClientBase> weakClient = client;
  // The subscription number exists only once Subscribe returns, yet the handler needs it to remove
  // itself. Both therefore share this box, which is filled by the assignment.
  auto token = std::make_shared<core::SubscriptionToken>(0);
  *token = client->Ready().Subscribe([weakService, weakClient, token](ServiceClientBase&) {
    const auto owner = weakClient.lock();
    if (owner) owner->Ready().Unsubscribe(*token);
    const auto session = owner ? owner->Session() : nullptr;
    // The first Ready ends the subscription whether or not a session is there; the service is told
    // only when both still exist.
    if (const auto analytics = weakService.lock(); analytics && session)
      analytics->OnUserAuthenticated(session->Snid());
  });
  // Covers a service that is disposed before Ready ever came.
  in.OnDispose<AnalyticsServiceBase>([weakClient, token](const std::shared_ptr<AnalyticsServiceBase>&) {
    if (const auto owner = weakClient.lock()) owner->Ready().Unsubscribe(*token);
  });
  return service;
}

std::shared_ptr<AnalyticsServiceBase> BeatWithTheKit(Initializer& in,
                                                     std::shared_ptr<AnalyticsServiceBase> service) {
  const auto heartBeat = in.Get<core::threading::IHeartBeat>();
  if (!heartBeat || !service) return service;
  std::weak_ptr<AnalyticsServiceBase> weakService = service;
  // The handler does not unsubscribe itself, so a plain token is enough here, without the shared
  // box used above.
  const auto token = heartBeat->HeartBeat().Subscribe([weakService] {
    if (const auto analytics = weakService.lock()) analytics->OnHeartBeat();
  });
  std::weak_ptr<core::threading::IHeartBeat> weakBeat = heartBeat;
  in.OnDispose<AnalyticsServiceBase>([weakBeat, token](const std::shared_ptr<AnalyticsServiceBase>&) {
    if (const auto owner = weakBeat.lock()) owner->HeartBeat().Unsubscribe(token);
  });
  return service;
}

}  // namespace

void VdkDependencyMetricsAnalytics::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<AnalyticsSettings>([](Initializer& in) {
    const auto kit = in.Get<core::VdkSettings>();
    return AnalyticsSettings::Builder(kit->AppId(), kit->AppVersion(), in.Get<core::DeviceInfoBase>())
        .Build();
  });
  builder.SetFactory<AnalyticsPackageBase>([](Initializer& in) -> std::shared_ptr<AnalyticsPackageBase> {
    return std::make_shared<AnalyticsContainerPackage>(
        in.Get<AnalyticsHooksBase>(), in.Get<AnalyticsSamplerBase>(), in.Get<AnalyticsTelemetryBase>(),
        in.Get<AnalyticsServiceBase>());
  });
  builder.SetFactory<SharedState>([](Initializer& in) {
    return std::make_shared<SharedState>(in.Get<AnalyticsSettings>(), in.Get<track::TrackServiceBase>(),
                                         in.Get<core::PreferencesBase>(), in.Get<core::DeviceInfoBase>());
  });
  builder.SetFactory<AnalyticsHooks>([](Initializer&) { return std::make_shared<AnalyticsHooks>(); });
  // The base type resolves through the concrete one instead of constructing its own object. The
  // sampler and telemetry follow the same pattern.
  builder.SetFactory<AnalyticsHooksBase>(
      [](Initializer& in) -> std::shared_ptr<AnalyticsHooksBase> { return in.Get<AnalyticsHooks>(); });
  builder.SetFactory<AnalyticsSampler>([](Initializer& in) {
    const auto settings = in.Get<AnalyticsSettings>();
    // With no settings, non-critical tracking defaults to on.
    return std::make_shared<AnalyticsSampler>(settings ? settings->TrackNonCritical : true);
  });
  builder.SetFactory<AnalyticsSamplerBase>(
      [](Initializer& in) -> std::shared_ptr<AnalyticsSamplerBase> { return in.Get<AnalyticsSampler>(); });
  builder.SetFactory<AnalyticsTelemetry>([](Initializer& in) {
    return std::make_shared<AnalyticsTelemetry>(in.Get<SharedState>(), in.Get<AnalyticsHooks>());
  });
  builder.SetFactory<AnalyticsTelemetryBase>([](Initializer& in) -> std::shared_ptr<AnalyticsTelemetryBase> {
    return in.Get<AnalyticsTelemetry>();
  });
  builder.SetFactory<AnalyticsServiceBase>([](Initializer& in) -> std::shared_ptr<AnalyticsServiceBase> {
    return std::make_shared<AnalyticsService>(
        in.Get<SharedState>(), in.Get<AnalyticsHooks>(), in.Get<AnalyticsSampler>(),
        in.Get<AnalyticsTelemetry>(), in.Get<ServiceClientBase>(),
        in.Get<core::threading::IApplicationLifecycleConsumer>(), in.Get<core::DeviceInfoBase>());
  });
  builder.AddDecorator<AnalyticsServiceBase>(AuthenticateOnFirstReady);
  builder.AddDecorator<AnalyticsServiceBase>(BeatWithTheKit);
}

void VdkDependencyMetricsAnalyticsServicesLog::Init(core::Vdk::Builder& builder) {
  builder.AddDecorator<AnalyticsSettings>(
      [](Initializer& in, std::shared_ptr<AnalyticsSettings> settings) -> std::shared_ptr<AnalyticsSettings> {
        // A facade already chosen in the settings wins over the kit's log.
        if (!settings || settings->LogServiceFacade) return settings;
        // The change is made on a copy, so whoever holds the given settings object sees no
        // difference.
        AnalyticsSettings::Builder copy(*settings);
        copy.LogServiceFacade =
            std::make_shared<VdkLogServiceAdapter>(in.Get<remotelog::ILogService>(), kBatchLimit);
        return copy.Build();
      });
}

}  // namespace kavrik::kit::analytics
