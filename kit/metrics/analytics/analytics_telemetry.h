// AnalyticsTelemetry: measures the client's own operations and sends aggregated figures.
//
// A recorded event is a timed operation (begun and ended, or reported with a measured duration):
// durations gather per key (phase, user data, name, event user data) in a logarithmic histogram
// of B = floor(log_base(max ms)) + 1 buckets (38 with the defaults), and from time to time every
// key's average, p50, p90, p95, p99 and maximum are sent. A code flow is an operation with an
// outcome (success or failure with a text, or Missing when not ended in time): outcomes are
// counted per key and sent from time to time. The gap between sends doubles after each send.
// Figures go to the log-service facade as performance metrics when the settings carry one,
// otherwise to the track service as "event" and "code_flow" counts.
//
// Durations use a monotonic clock (ElapsedTimeFunction, a stopwatch unless set); time the
// application spends paused does not count in recorded-event durations. Send timers use the
// shared state's UTC clock. The heartbeat (at most once per TelemetryHeartBeatPeriod) discards
// recorded events begun and not ended after DiscardRecordedEventTimeSpan and declares code flows
// not ended after MissingCodeFlowTimeSpan missing. Begun events, begun flows, histogram keys and
// counted flow keys are each bounded by their limit. Each end, discard or missing is announced
// through the hooks.
//
// With LogServiceAnalyticsRequired and a facade, every call of the remote log service behind the
// facade is measured too (a code flow and a recorded event named by its operation), provided it is
// made on the main thread while the telemetry is active, and not by the telemetry's own sending of
// figures or from inside another such measurement (either would measure itself and recurse).
//
// Operations answer whether they were accepted and never throw (an exception is logged as
// "<Operation>() failed"). Main thread only. Owned through a shared pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/date_time.h"
#include "core/util/event.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_telemetry_base.h"
#include "kit/metrics/analytics/shared_state.h"
#include "kit/remotelog/log_service.h"

namespace kavrik::kit::analytics {

// Ids from 1 upward; past 4294967295 the next is 1 again, so 0 is never handed out.
struct IdSequence {
  std::uint32_t next = 1;
  std::uint32_t Take() {
    const std::uint32_t id = next++;
    if (next == 0) next = 1;
    return id;
  }
};

class DefaultAnalyticsTelemetryBase : public AnalyticsTelemetryBase {
 public:
  // Arms both send timers: called when the application starts.
  virtual void BeginProcessing() = 0;
  virtual void OnHeartBeat() = 0;
  virtual void OnAppResumed() = 0;
  virtual void OnAppPaused() = 0;
};

class AnalyticsTelemetry final : public DefaultAnalyticsTelemetryBase,
                                 public std::enable_shared_from_this<AnalyticsTelemetry> {
 public:
  using ElapsedFn = std::function<core::TimeSpan()>;

  struct InitialRecordedEvent {
    GamePhase Phase{};
    std::string UserData;
    std::string EventName;
    std::string EventUserData;
    core::TimeSpan BeginTime{};
    core::TimeSpan backgroundedDuration{};
    core::TimeSpan lastSessionEndTime{};
  };
  struct InitialCodeFlow {
    GamePhase Phase{};
    std::string UserData;
    std::string CodeFlowName;
    std::string CodeFlowUserData;
    core::TimeSpan BeginTime{};
  };
  struct RecordedEventKey {
    GamePhase Phase{};
    std::string UserData;
    std::string EventName;
    std::string EventUserData;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
    friend auto operator<=>(const RecordedEventKey&, const RecordedEventKey&) = default;
  };
  struct CodeFlowKey {
    GamePhase Phase{};
    std::string UserData;
    std::string CodeFlowName;
    std::string CodeFlowUserData;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
    friend auto operator<=>(const CodeFlowKey&, const CodeFlowKey&) = default;
  };
  struct RecordedEventSamples {
    std::vector<std::uint16_t> Buckets;
    std::vector<float> TotalPerBucket;  // milliseconds that fell in each bucket
    float MaxTime = 0.0f;               // milliseconds
  };
  struct RecordKey {
    CodeFlowState State{};
    std::string Info;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
    friend auto operator<=>(const RecordKey&, const RecordKey&) = default;
  };
  struct CodeFlowRecords {
    std::map<RecordKey, std::int32_t> Counts;
  };
  // The figures of one histogram key, as sent.
  struct RecordedEventFigures {
    std::int64_t Samples = 0;
    std::int64_t Average = 0;
    double P50 = 0, P90 = 0, P95 = 0, P99 = 0;
    std::int64_t P100 = 0;
  };

  // Both required (each missing one reported by its name); without them the telemetry is inert.
  AnalyticsTelemetry(std::shared_ptr<SharedState> sharedState, std::shared_ptr<AnalyticsHooks> hooks);
  ~AnalyticsTelemetry() override;
  AnalyticsTelemetry(const AnalyticsTelemetry&) = delete;
  AnalyticsTelemetry& operator=(const AnalyticsTelemetry&) = delete;

  using AnalyticsTelemetryBase::BeginRecordedEvent;
  bool BeginRecordedEvent(std::string_view eventName, const OptString& eventUserData,
                          RecordedEventId& eventId) override;
  bool EndRecordedEvent(RecordedEventId eventId) override;
  using AnalyticsTelemetryBase::OnRecordedEvent;
  bool OnRecordedEvent(std::string_view eventName, const OptString& eventUserData,
                       core::TimeSpan duration) override;
  bool BeginCodeFlow(std::string_view codeFlowName, const OptString& codeFlowUserData,
                     CodeFlowId& codeFlowId) override;
  bool EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::string_view successInfo) override;
  bool EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view errorInfo) override;
  bool IsActive() const override;
  using AnalyticsTelemetryBase::Dispose;

  void BeginProcessing() override;
  void OnHeartBeat() override;
  void OnAppResumed() override;
  void OnAppPaused() override;

  // The histogram's bucket count, computed once.
  std::int32_t RecordedEventBucketSize();
  std::int32_t RecordedEventBucketOf(double milliseconds);
  // Absent when the histogram holds no sample.
  static std::optional<RecordedEventFigures> Figures(const RecordedEventSamples& samples);

  const std::map<RecordedEventKey, RecordedEventSamples>& RecordedEventSampleMap() const {
    return recordedEventSamples_;
  }
  std::size_t BegunRecordedEvents() const { return begunRecordedEvents_.size(); }
  std::size_t BegunCodeFlows() const { return begunCodeFlows_.size(); }

  ElapsedFn ElapsedTimeFunction;
  std::optional<std::string> LogServiceUserData;

 protected:
  void Dispose(bool disposing) override;

 private:
  core::TimeSpan ElapsedTime();
  bool Inert() const { return !sharedState_ || !sharedState_->Settings || !hooks_; }
  const AnalyticsSettings& Settings() const { return *sharedState_->Settings; }
  bool Guards(std::string_view disposedName, std::string_view startedName);
  template <typename F>
  bool Run(std::string_view operation, F&& body);
  template <typename Id, typename Initial>
  bool Begin(std::string_view operation, std::string_view name, std::string_view emptyNameText,
             std::string_view limitText, std::int32_t AnalyticsSettingsFields::*limitField,
             const OptString& userData, std::map<Id, Initial>& begun, IdSequence& ids, Id& id);

  bool EndCodeFlow(std::string_view methodName, CodeFlowId id, CodeFlowState state, std::string_view info);
  void AddRecordedEventSample(const RecordedEventKey& key, double milliseconds);
  void CountCodeFlow(const CodeFlowKey& key, CodeFlowState state, std::string_view info, bool sendAllowed);
  void SendRecordedEvents();
  void SendRecordedEvent(const RecordedEventKey& key, const RecordedEventFigures& figures);
  void SendCodeFlows();
  void SendCodeFlow(const CodeFlowKey& key, const CodeFlowRecords& records);
  void LogCount(const std::string& counter, std::int64_t value, track::Taxonomy taxonomy);
  void DiscardLeakingRecordedEvents(core::TimeSpan now);
  void DeclareMissingCodeFlows(core::TimeSpan now);

  void SubscribeToFacade();
  void UnsubscribeFromFacade();
  template <typename R>
  void MeasureLogCall(const remotelog::LogEventArgs<R>& args);

  core::TimeSpan stopwatchOrigin_{};
  IdSequence nextEventId_;
  IdSequence nextCodeFlowId_;
  std::map<RecordedEventId, InitialRecordedEvent> begunRecordedEvents_;
  core::DateTime lastTimeSentRecordedEventUtc_{};
  float currentSentRecordedEventLimiter_ = 0.0f;
  core::DateTime lastTimeSentCodeFlowUtc_{};
  float currentSentCodeFlowLimiter_ = 0.0f;
  std::map<RecordedEventKey, RecordedEventSamples> recordedEventSamples_;
  std::map<CodeFlowKey, CodeFlowRecords> codeFlowCounts_;
  std::map<CodeFlowId, InitialCodeFlow> begunCodeFlows_;
  std::int32_t cachedRecordedEventBucketSize_ = 0;
  std::shared_ptr<SharedState> sharedState_;
  std::shared_ptr<AnalyticsHooks> hooks_;
  bool disposed_ = false;
  core::TimeSpan lastHeartBeatElapsedTime_{};
  std::shared_ptr<LogServiceBase> facade_;
  std::optional<core::SubscriptionToken> beginLogToken_;
  std::optional<core::SubscriptionToken> beginLogBatchToken_;
  bool measuringLogCall_ = false;  // also set while figures are sent
};

}  // namespace kavrik::kit::analytics
