#include "kit/track/track_heartbeat.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "kit/common/services_settings.h"
#include "kit/track/track_api.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<TrackHeartbeat>;

}  // namespace

std::shared_ptr<TrackHeartbeatSettings> TrackHeartbeatSettings::Builder::Build() const {
  if (!core::Preconditions::True(interval_ > core::TimeSpan::zero(), "Interval > TimeSpan.Zero"))
    return nullptr;
  auto settings = std::make_shared<TrackHeartbeatSettings>();
  settings->interval_ = interval_;
  settings->initializeForServer_ = initializeForServer_;
  return settings;
}

TrackHeartbeat::TrackHeartbeat(std::shared_ptr<BatchedTrackServiceBase> batchedTrackService,
                               std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                               std::shared_ptr<TrackHooksBase> trackHooks,
                               std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                               std::shared_ptr<TrackHeartbeatSettings> settings) {
  using core::Preconditions;
  bool complete = true;
  complete &= static_cast<bool>(Preconditions::NotNull(batchedTrackService, "batchedTrackService"));
  complete &= static_cast<bool>(Preconditions::NotNull(heartBeat, "heartBeat"));
  complete &= static_cast<bool>(Preconditions::NotNull(trackHooks, "trackHooks"));
  complete &= static_cast<bool>(Preconditions::NotNull(servicesCommon, "servicesCommon"));
  if (!complete) return;
  settings_ = settings ? std::move(settings) : TrackHeartbeatSettings::Builder().Build();
  batchedTrackService_ = std::move(batchedTrackService);
  trackHooks_ = std::move(trackHooks);
  servicesCommon_ = std::move(servicesCommon);
  ResetApiStats();

  jobScheduler_ = std::make_shared<core::threading::PeriodicJobScheduler>(
      std::move(heartBeat),
      core::threading::PeriodicJobSchedulerSettings::Builder().SetInterval(settings_->Interval()).Build());
  jobScheduler_->Start(settings_->Interval());
  jobScheduler_->OnUpdate().Subscribe(
      [this](core::threading::PeriodicJobSchedulerBase*,
             const core::threading::PeriodicJobSchedulerUpdateEventArgs&) { Tick(); });

  initializedToken_ = trackHooks_->AppLoadIdInitialized().Subscribe(
      [this](const TrackHooksBase&, const AppLoadIdInitializedEventArgs& args) {
        coldAppLoadId_ = args.AppLoadId();
        hasColdAppLoadId_ = true;
      });
  generatedToken_ = trackHooks_->TrackCallsGenerated().Subscribe(
      [this](const TrackHooksBase&, const TrackCallsGeneratedEventArgs& args) {
        const TrackApi& api = TrackApi::TrackApiByType(args.TrackType());
        std::lock_guard lock(statsLock_);
        if (const auto entry = trackApiStats_.find(api.Id()); entry != trackApiStats_.end()) {
          entry->second += args.Count();
        }
      });
  flushToken_ = batchedTrackService_->OnBatchFlush().Subscribe(
      [this](const BatchedTrackServiceBase&, const OnBatchFlushEventArgs& args) { OnBatchFlush(args); });

  if (settings_->InitializeForServer()) {
    kingdom_ = kServerKingdom;
    sampleRate_ = SERVER_SAMPLE_RATE;
  }
}

TrackHeartbeat::~TrackHeartbeat() { Dispose(true); }

void TrackHeartbeat::Dispose(bool) {
  if (disposed_.exchange(true) || !jobScheduler_) return;
  jobScheduler_->Dispose();
  trackHooks_->AppLoadIdInitialized().Unsubscribe(initializedToken_);
  trackHooks_->TrackCallsGenerated().Unsubscribe(generatedToken_);
  batchedTrackService_->OnBatchFlush().Unsubscribe(flushToken_);
}

// Only the APIs of the list are counted, each from zero.
void TrackHeartbeat::ResetApiStats() {
  for (const TrackApi* api : TrackApi::TrackApis()) trackApiStats_[api->Id()] = 0;
}

void TrackHeartbeat::Tick() {
  if (disposed_) return;
  if (sampleRate_ != SERVER_SAMPLE_RATE) {
    const auto client = servicesCommon_->Client();
    const auto session = client ? client->Session() : nullptr;
    if (!session || !session->HasPlayerId() || session->PlayerId().Value() % sampleRate_ != 0) {
      std::lock_guard lock(statsLock_);
      ResetApiStats();
      return;
    }
  }
  std::string stats;
  std::int64_t total = 0;
  {
    std::lock_guard lock(statsLock_);
    for (const TrackApi* api : TrackApi::TrackApis()) {
      const std::int32_t count = trackApiStats_[api->Id()];
      stats += std::to_string(api->Id());
      stats += ':';
      stats += std::to_string(count);
      stats += ';';
      total += count;
    }
    ResetApiStats();
  }
  const std::int64_t sequence = sequenceId_++;
  if (!stats.empty()) stats.pop_back();
  const auto servicesSettings = servicesCommon_->Settings();
  auto taxonomy = std::make_shared<const Taxonomy>(
      std::string(kingdom_), std::nullopt, servicesSettings ? servicesSettings->VarloAppId() : std::nullopt,
      std::to_string(sequence), std::move(stats));
  const auto factory = batchedTrackService_->GetTrackCallFactory();
  if (!factory) return;
  OptString attribute;
  if (hasColdAppLoadId_) attribute = std::to_string(coldAppLoadId_.load());
  TrackCallPtr call =
      factory->CreateCountTrack(std::string(kCounter), total, taxonomy, attribute, std::nullopt, std::nullopt,
                                std::nullopt, std::string(HEARTBEAT_APP_ID));
  if (!call) return;
  call->SetTag(call->Tag() | TrackCallTag::HeartbeatStat);
  Log::Trace("Sending heartbeat #{0} with {1} calls.", sequence, total);
  // Not awaited: an event that fails is the track service's to report.
  (void)batchedTrackService_->LogBatch(std::vector<TrackCallPtr>{std::move(call)});
}

void TrackHeartbeat::OnBatchFlush(const OnBatchFlushEventArgs& args) {
  if (args.IsHighPriority || disposed_) return;
  if (args.Success) {
    consecutiveBatchFlushFailureCount_ = 0;
    if (jobScheduler_->State() != core::threading::PeriodicJobSchedulerState::Running) jobScheduler_->Start();
    return;
  }
  if (++consecutiveBatchFlushFailureCount_ >= BATCH_FLUSH_FAILURE_HEARTBEAT_PAUSE_COUNT &&
      jobScheduler_->State() != core::threading::PeriodicJobSchedulerState::Stopped) {
    jobScheduler_->Stop();
  }
}

}  // namespace kavrik::kit::track
