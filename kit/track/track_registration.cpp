#include "kit/track/track_registration.h"

#include <chrono>

#include "core/container/vdk_settings.h"
#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_call_priority_resolver.h"
#include "kit/track/track_package.h"
#include "kit/track/track_storage.h"

namespace kavrik::kit::track {

namespace {

using Initializer = core::Vdk::Initializer;

template <typename Storage>
std::shared_ptr<Storage> MakeStorage(Initializer& in) {
  const auto settings = in.Get<TrackSettings>();
  const auto device = in.Get<core::DeviceInfoBase>();
  if (!settings || !settings->BatchedTrackSettings() || !CheckTrackStoragePath(*settings, *device))
    return nullptr;
  return std::make_shared<Storage>(in.Get<core::threading::ThreadDispatcherBase>(),
                                   in.Get<TrackServiceJson>()->GetTrackCallFactory(), settings->StoragePath(),
                                   *settings->BatchedTrackSettings());
}

}  // namespace

void VdkDependencyServicesTrack::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<TrackSettings>([](Initializer& in) {
    return TrackSettings::Builder()
        .SetTrackHeartbeatIntervalSecs(TrackSettings::kDefaultTrackHeartbeatIntervalSecs)
        .SetAppVersion(in.Get<core::VdkSettings>()->AppVersion())
        .SetBatchedTrackSettings(in.Get<BatchedTrackSettings::Builder>())
        .SetStoragePath(in.Get<core::DeviceInfoBase>()->PersistentDataPath().value_or(std::string()))
        .Build();
  });
  builder.SetFactory<TrackPackageBase>([](Initializer& in) {
    return std::static_pointer_cast<TrackPackageBase>(std::make_shared<TrackContainerPackage>(
        in.Get<TrackHooksBase>(), in.Get<TrackAppLoadIdProviderBase>(),
        in.Get<TrackAppTransparencyProviderBase>(), in.Get<TrackServiceJson>(),
        in.Get<BatchedTrackSettings>(), in.Get<BatchedTrackServiceBase>(), in.Get<TrackHeartbeatBase>()));
  });
  builder.SetFactory<TrackHooks>([](Initializer&) { return std::make_shared<TrackHooks>(); });
  builder.SetFactory<TrackHooksBase>(
      [](Initializer& in) { return std::static_pointer_cast<TrackHooksBase>(in.Get<TrackHooks>()); });
  builder.SetFactory<TrackAppLoadIdProviderBase>([](Initializer& in) {
    const auto settings = in.Get<TrackSettings>();
    return std::static_pointer_cast<TrackAppLoadIdProviderBase>(std::make_shared<TrackAppLoadIdProvider>(
        in.Get<core::PreferencesBase>(), in.Get<ServiceClientBase>(), in.Get<TrackHooks>(),
        in.Get<core::DeviceInfoBase>(), settings->AppVersion(), settings->InitializeForServer()));
  });
  builder.SetFactory<TrackAppTransparencyProviderBase>([](Initializer& in) {
    return std::static_pointer_cast<TrackAppTransparencyProviderBase>(
        std::make_shared<TrackAppTransparencyProvider>(in.Get<core::PreferencesBase>(),
                                                       in.Get<core::DeviceInfoBase>(),
                                                       in.Get<TrackSettings>()->InitializeForServer()));
  });
  builder.SetFactory<TrackServiceJson>([](Initializer& in) {
    return std::make_shared<TrackServiceJson>(
        in.Get<ServiceClientBase>(), in.Get<TrackAppLoadIdProviderBase>(), in.Get<TrackHooks>(),
        in.Get<core::DeviceInfoBase>(), in.Get<TrackSettings>()->StandardPropsStrategy(),
        in.Get<TrackAppTransparencyProviderBase>());
  });
  builder.SetFactory<BatchedTrackSettings>(
      [](Initializer& in) { return in.Get<TrackSettings>()->BatchedTrackSettings(); });
  builder.SetFactory<BatchedTrackSettings::Builder>([](Initializer&) {
    return std::make_shared<BatchedTrackSettings::Builder>(BatchedTrackSettings::DefaultBuilder());
  });
  builder.SetFactory<NormalPriorityFileTrackStorage>(
      [](Initializer& in) { return MakeStorage<NormalPriorityFileTrackStorage>(in); });
  builder.SetFactory<HighPriorityFileTrackStorage>(
      [](Initializer& in) { return MakeStorage<HighPriorityFileTrackStorage>(in); });
  builder.SetFactory<ITrackCallPriorityResolver>([](Initializer&) {
    return std::static_pointer_cast<ITrackCallPriorityResolver>(
        std::make_shared<TrackCallPriorityResolver>());
  });
  builder.SetFactory<BatchedTrackServiceBase>([](Initializer& in) {
    const auto resolver = in.Get<ITrackCallPriorityResolver>();
    return std::static_pointer_cast<BatchedTrackServiceBase>(std::make_shared<BatchedTrackService>(
        in.Get<TrackServiceJson>(), in.Get<ServiceClientBase>(), in.Get<net::NetStatusBase>(),
        in.Get<core::threading::IHeartBeat>(), in.Get<BatchedTrackSettings>(),
        in.Get<NormalPriorityFileTrackStorage>(), in.Get<HighPriorityFileTrackStorage>(),
        [resolver](const TrackCallBase& call) { return resolver->IsHighPriorityTrackCall(call); },
        in.Get<TrackAppLoadIdProviderBase>(), in.Get<TrackHooks>(),
        in.Get<TrackAppTransparencyProviderBase>()));
  });
  builder.SetFactory<TrackServiceBase>([](Initializer& in) {
    return std::static_pointer_cast<TrackServiceBase>(in.Get<BatchedTrackServiceBase>());
  });
  builder.SetFactory<TrackHeartbeatSettings>([](Initializer& in) {
    const auto settings = in.Get<TrackSettings>();
    return TrackHeartbeatSettings::Builder()
        .SetInterval(std::chrono::seconds(settings->TrackHeartbeatIntervalSecs()))
        .SetInitializeForServer(settings->InitializeForServer())
        .Build();
  });
  builder.SetFactory<TrackHeartbeatBase>([](Initializer& in) {
    return std::static_pointer_cast<TrackHeartbeatBase>(std::make_shared<TrackHeartbeat>(
        in.Get<BatchedTrackServiceBase>(), in.Get<core::threading::IHeartBeat>(), in.Get<TrackHooksBase>(),
        in.Get<ServicesCommonPackageBase>(), in.Get<TrackHeartbeatSettings>()));
  });
}

}  // namespace kavrik::kit::track
