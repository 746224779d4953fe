/*
 * Measures named durations and code flows, groups the results by game phase, user data and name,
 * and sends summaries at intervals that can grow. A begin stores its context under an id and the
 * matching end removes it, while durations reported directly join at the sample store. Adding a
 * sample or an outcome is what triggers a send, through the log facade if there is one and
 * otherwise through the track service. Heartbeats clear out entries that were not ended in time.
 * Calls to the remote log are measured by the same begins, and measuringLogCall_ keeps the sends
 * out of that. Inert() has to be ruled out before sharedState_ is used.
 */
#include "kit/metrics/analytics/analytics_telemetry.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "kit/metrics/analytics/log_service_base.h"
#include "kit/metrics/analytics/report_completion.h"
#include "platform/engine/application.h"

namespace kavrik::kit::analytics {

namespace {

using Log = core::Log<AnalyticsTelemetry>;
using core::Preconditions;

// SendRecordedEvent pairs these names with its values by index, so the order here and there must
// change together.
constexpr std::array<std::string_view, 6> kFigureNames = {"average", "p50", "p90", "p95", "p99", "p100"};

// Keeps fractions: 1500 microseconds give 1.5, so short durations are not cut down before they are
// summed.
double Milliseconds(core::TimeSpan span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Whether `period` × `limiter` has passed since `last`; in floating point, since the limiter
// doubles without bound.
bool Due(core::DateTime last, core::TimeSpan period, float limiter, core::DateTime now) {
  // With a period of 60 s the wait is 60 s at a limiter of 1, then 120 s and 240 s as a multiplier
  // of 2 raises it. A gap exactly as long as the wait counts as due.
  const double periodSeconds = std::chrono::duration<double>(period).count() * static_cast<double>(limiter);
  return std::chrono::duration<double>(now - last).count() >= periodSeconds;
}

// Turns the empty text used in keys back into an absent value for the taxonomy, the reverse of
// UserDataText.
std::optional<std::string> UnlessEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Absent and empty user data become the same text, so both land under one key in the sample and
// count maps.
std::string UserDataText(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// Sets the flag for the scope and gives back its earlier value however the scope is left.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
  // A scope nested in another puts back true, not false, so the outer one stays in force until it
  // ends too.
  ~FlagScope() { flag_ = before_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  // Held by reference, so the flag has to outlive the scope.
  bool& flag_;
  bool before_;
};

}  // namespace

// A null argument is reported and leaves both members unset and nothing subscribed. Such an object
// can still be destroyed, as Dispose then finds no facade_.
AnalyticsTelemetry::AnalyticsTelemetry(std::shared_ptr<SharedState> sharedState,
                                       std::shared_ptr<AnalyticsHooks> hooks) {
  core::MultiPreconditions checks;
  checks.NotNull(sharedState, "sharedState");
  checks.NotNull(hooks, "hooks");
  if (!checks.IsSuccessful()) return;
  sharedState_ = std::move(sharedState);
  hooks_ = std::move(hooks);
  lastTimeSentRecordedEventUtc_ = SharedState::ZeroUtcValue;
  lastTimeSentCodeFlowUtc_ = SharedState::ZeroUtcValue;
  // Comes last, once the members that the handlers rely on are in place.
  SubscribeToFacade();
}

AnalyticsTelemetry::~AnalyticsTelemetry() { Dispose(true); }

// The body runs once: the flag is set first, so the destructor's call after an explicit Dispose
// does nothing. With `disposing` false the telemetry is just marked as disposed and the facade is
// not touched.
void AnalyticsTelemetry::Dispose(bool disposing) {
  if (disposed_) return;
  disposed_ = true;
  if (!disposing || !facade_) return;
  facade_->ClearTelemetryEvents();
  UnsubscribeFromFacade();
}

core::TimeSpan AnalyticsTelemetry::ElapsedTime() {
  // A function that is already set is kept. Otherwise the first call fixes the origin, so elapsed
  // time starts near zero, and the steady clock keeps durations unaffected by changes to the
  // system time.
  if (!ElapsedTimeFunction) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point origin = Clock::now();
    ElapsedTimeFunction = [origin] {
      return std::chrono::duration_cast<core::TimeSpan>(Clock::now() - origin);
    };
  }
  return ElapsedTimeFunction();
}

// The order matters: Inert() is tested before sharedState_ is dereferenced, since a failed
// construction leaves that pointer null.
bool AnalyticsTelemetry::IsActive() const { return !disposed_ && !Inert() && sharedState_->HasStarted; }

// The disposal result is held back until the end, so an object that is both disposed and not
// started gets both checks. An inert one fails before sharedState_ is touched.
bool AnalyticsTelemetry::Guards(std::string_view disposedName, std::string_view startedName) {
  const bool alive = static_cast<bool>(Preconditions::False(
      disposed_, "AnalyticsTelemetry was already disposed when calling {0}()", disposedName));
  if (Inert()) return false;
  const bool started = sharedState_->CheckStarted(startedName);
  return alive && started;
}

// The exception boundary of the operations: whatever the body throws, from a hook for example, is
// logged and becomes false. Nothing is rolled back, so an entry the body had already erased stays
// erased.
template <typename F>
bool AnalyticsTelemetry::Run(std::string_view operation, F&& body) {
  try {
    return body();
  } catch (...) {
    Log::Error(std::current_exception(), "{0}() failed", operation);
    return false;
  }
}

// --- recorded events ---

bool AnalyticsTelemetry::BeginRecordedEvent(std::string_view eventName, const OptString& eventUserData,
                                            RecordedEventId& eventId) {
  return Begin("BeginRecordedEvent", eventName, "EventName can't be null or empty.",
               "The TelemetryRecordEventLimit of {0} has been reached",
               &AnalyticsSettingsFields::TelemetryRecordEventLimit, eventUserData, begunRecordedEvents_,
               nextEventId_, eventId);
}

// The one shape of both begins: guards (all reported), the limit of begun ones, then a new id.
template <typename Id, typename Initial>
bool AnalyticsTelemetry::Begin(std::string_view operation, std::string_view name,
                               std::string_view emptyNameText, std::string_view limitText,
                               std::int32_t AnalyticsSettingsFields::*limitField, const OptString& userData,
                               std::map<Id, Initial>& begun, IdSequence& ids, Id& id) {
  // Reset on entry and again after a failure, so the caller of a refused begin is not left with an
  // id from an earlier one.
  id = Id{};
  const bool accepted = Run(operation, [&] {
    const bool guards = Guards(operation, operation);
    const bool named = static_cast<bool>(Preconditions::False(name.empty(), emptyNameText));
    if (Inert()) return false;
    const std::int32_t limit = Settings().*limitField;
    // With a limit of 500, a begin that finds 499 open entries is accepted and the next one is
    // refused until an entry ends or expires. A limit of 0 refuses them all.
    const bool room = static_cast<bool>(
        Preconditions::True(static_cast<std::int64_t>(begun.size()) < limit, limitText, limit));
    if (!guards || !named || !room) return false;
    Log::Trace("Analytics Telemetry: {0}('{1}')", operation, name);
    const Id next{ids.Take()};
    // Phase and user data are captured now, so an entry that ends in a later phase is still
    // attributed to the one it began in.
    begun[next] = Initial{sharedState_->CurrentGamePhase, sharedState_->CurrentUserData, std::string(name),
                          UserDataText(userData), ElapsedTime()};
    id = next;
    return true;
  });
  if (!accepted) id = Id{};
  return accepted;
}

bool AnalyticsTelemetry::EndRecordedEvent(RecordedEventId eventId) {
  return Run("EndRecordedEvent", [&] {
    if (!Guards("EndRecordedEvent", "EndRecordedEvent")) return false;
    const auto found = begunRecordedEvents_.find(eventId);
    if (!Preconditions::True(found != begunRecordedEvents_.end(),
                             "Analytics Telemetry: EndRecordedEvent('unknown')"))
      return false;
    // Moved out and erased before the sample is added and the hook raised: a second end with this
    // id then fails, and a hook that begins or ends events can't disturb the entry in use.
    const InitialRecordedEvent event = std::move(found->second);
    begunRecordedEvents_.erase(found);
    Log::Trace("Analytics Telemetry: EndRecordedEvent('{0}')", event.EventName);
    // Time in the background is taken out: begun at 10 s, paused at 20 s, resumed at 50 s and
    // ended at 55 s gives 45 - 30 = 15 s.
    const core::TimeSpan duration = (ElapsedTime() - event.BeginTime) - event.backgroundedDuration;
    AddRecordedEventSample({event.Phase, event.UserData, event.EventName, event.EventUserData},
                           Milliseconds(duration));
    hooks_->RaiseRecordedEvent(event.Phase, event.UserData, event.EventName, event.EventUserData, duration);
    return true;
  });
}

// For durations the caller has measured: no id or begun entry is involved, and the phase and user
// data are those at the time of this call, not at the start of the event.
bool AnalyticsTelemetry::OnRecordedEvent(std::string_view eventName, const OptString& eventUserData,
                                         core::TimeSpan duration) {
  return Run("OnRecordedEvent", [&] {
    if (!Guards("OnRecordedEvent", "OnRecordedEvent")) return false;
    Log::Trace("Analytics Telemetry: EndRecordedEvent('{0}')", eventName);
    const RecordedEventKey key{sharedState_->CurrentGamePhase, sharedState_->CurrentUserData,
                               std::string(eventName), UserDataText(eventUserData)};
    AddRecordedEventSample(key, Milliseconds(duration));
    hooks_->RaiseRecordedEvent(key.Phase, key.UserData, key.EventName, key.EventUserData, duration);
    return true;
  });
}

// The number of logarithmic buckets, worked out on first use and then kept, because the arrays in
// recordedEventSamples_ are sized by it. With base 1.5 and a maximum of one hour, log(3600000) /
// log(1.5) is about 37.2, which gives 38 buckets.
std::int32_t AnalyticsTelemetry::RecordedEventBucketSize() {
  if (cachedRecordedEventBucketSize_ > 0) return cachedRecordedEventBucketSize_;
  const double base = Inert() ? 0.0 : Settings().RecordedEventTimePowerBase;
  const double maxMs = Inert() ? 0.0 : Milliseconds(Settings().MaxRecordedEventTime);
  // A base of 1 or less has no logarithm to spread durations by: everything shares one bucket.
  cachedRecordedEventBucketSize_ =
      base > 1.0 && maxMs > 1.0 ? static_cast<std::int32_t>(std::floor(std::log(maxMs) / std::log(base))) + 1
                                : 1;
  return cachedRecordedEventBucketSize_;
}

// Bucket i covers durations from base^i up to base^(i+1) milliseconds. With base 1.5, 100 ms gives
// log(100) / log(1.5), about 11.4, and so bucket 11.
std::int32_t AnalyticsTelemetry::RecordedEventBucketOf(double milliseconds) {
  const std::int32_t count = RecordedEventBucketSize();
  // A single bucket can mean a base of 1, whose logarithm is zero and would be the divisor below.
  if (count == 1) return 0;
  const double maxMs = Milliseconds(Settings().MaxRecordedEventTime);
  // Durations under 1 ms, zero and negative ones included, count as 1 ms, which keeps the
  // logarithm from going below zero. Those over the maximum share the bucket of the maximum. More
  // than one bucket implies a maximum above 1, so the bounds are in the order std::clamp needs.
  const double clamped = std::clamp(milliseconds, 1.0, maxMs);
  const auto index = static_cast<std::int32_t>(
      std::floor(std::log(clamped) / std::log(Settings().RecordedEventTimePowerBase)));
  return std::clamp(index, 0, count - 1);
}

void AnalyticsTelemetry::AddRecordedEventSample(const RecordedEventKey& key, double milliseconds) {
  const auto limit = Settings().TelemetryRecordEventLimit;
  if (!Preconditions::True(static_cast<std::int64_t>(recordedEventSamples_.size()) < limit,
                           "The TelemetryRecordEventLimit of {0} has been reached", limit))
    return;
  auto [it, inserted] = recordedEventSamples_.try_emplace(key);
  RecordedEventSamples& samples = it->second;
  // Only a new key needs its arrays sized; after a send the entry stays in the map with zeroed
  // arrays of the same length.
  if (inserted) {
    samples.Buckets.assign(static_cast<std::size_t>(RecordedEventBucketSize()), 0);
    samples.TotalPerBucket.assign(samples.Buckets.size(), 0.0f);
  }
  // Kept apart from the buckets, which can only answer with a mean; P100 is taken from here.
  samples.MaxTime = std::max(samples.MaxTime, static_cast<float>(milliseconds));
  const auto index = static_cast<std::size_t>(RecordedEventBucketOf(milliseconds));
  // The counters are 16 bits wide. At 65535 all buckets are halved along with their totals, which
  // roughly keeps the means and the proportions between buckets: this one drops to 32767 before
  // the new sample makes it 32768. The sample count reported later shrinks accordingly.
  if (samples.Buckets[index] == 65535) {
    for (auto& count : samples.Buckets) count = static_cast<std::uint16_t>(count / 2);
    for (auto& total : samples.TotalPerBucket) total *= 0.5f;
  }
  ++samples.Buckets[index];
  samples.TotalPerBucket[index] += static_cast<float>(milliseconds);

  const core::DateTime now = sharedState_->UtcNow();
  if (Due(lastTimeSentRecordedEventUtc_, Settings().SendRecordedEventEveryTimeSpan,
          currentSentRecordedEventLimiter_, now)) {
    // Limiter and time are updated before the send, so if it throws, the next sample does not
    // retry at once but waits out the new period.
    currentSentRecordedEventLimiter_ *= Settings().SentRecordedEventLimiterMultiplier;
    lastTimeSentRecordedEventUtc_ = now;
    // Sending goes through the log service whose calls are measured here. Without the flag,
    // sending figures would produce new figures to send.
    const FlagScope sending(measuringLogCall_);
    SendRecordedEvents();
  }
}

std::optional<AnalyticsTelemetry::RecordedEventFigures> AnalyticsTelemetry::Figures(
    const RecordedEventSamples& samples) {
  std::int64_t total = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < samples.Buckets.size(); ++i) {
    total += samples.Buckets[i];
    sum += samples.TotalPerBucket[i];
  }
  // Entries outlive a send with their counts at zero, so a key without new samples since then
  // gives no figures.
  if (total == 0) return std::nullopt;
  // The mean of the bucket holding the rank: the count before it is at most the rank and the
  // count up to it above.
  const auto atRank = [&](std::int64_t rank) {
    std::int64_t before = 0;
    for (std::size_t i = 0; i < samples.Buckets.size(); ++i) {
      const std::int64_t upTo = before + samples.Buckets[i];
      // An empty bucket can't meet both conditions, so the division never sees a count of zero.
      if (before <= rank && upTo > rank)
        return static_cast<double>(samples.TotalPerBucket[i]) / samples.Buckets[i];
      before = upTo;
    }
    return 0.0;
  };
  RecordedEventFigures figures;
  figures.Samples = total;
  // The average is cut and P100 is rounded: a mean of 12.9 gives 12, a maximum of 12.5 gives 13.
  figures.Average = static_cast<std::int64_t>(sum / static_cast<double>(total));
  // Ranks count from zero and round down. With 10 samples P50 uses rank 5, while P90, P95 and P99
  // all use rank 9, the last one.
  figures.P50 = atRank(total / 2);
  figures.P90 = atRank(9 * total / 10);
  figures.P95 = atRank(95 * total / 100);
  figures.P99 = atRank(99 * total / 100);
  figures.P100 = static_cast<std::int64_t>(std::floor(static_cast<double>(samples.MaxTime) + 0.5));
  return figures;
}

void AnalyticsTelemetry::SendRecordedEvents() {
  for (auto& [key, samples] : recordedEventSamples_) {
    const auto figures = Figures(samples);
    if (!figures) continue;
    SendRecordedEvent(key, *figures);
    // Cleared only after the figures went out, so an exception during the send leaves the samples
    // of this key in place for a later one.
    std::fill(samples.Buckets.begin(), samples.Buckets.end(), 0);
    std::fill(samples.TotalPerBucket.begin(), samples.TotalPerBucket.end(), 0.0f);
    samples.MaxTime = 0.0f;
  }
}

void AnalyticsTelemetry::SendRecordedEvent(const RecordedEventKey& key, const RecordedEventFigures& figures) {
  const std::array<double, 6> values = {
      static_cast<double>(figures.Average), figures.P50, figures.P90, figures.P95, figures.P99,
      static_cast<double>(figures.P100)};
  // With a facade the six figures travel as one batch of performance entries. Without one they go
  // to the track service as whole counts, so a P50 of 12.7 is sent as 12.
  if (const auto facade = sharedState_->LogServiceFacade()) {
    LogPerformanceBuilder builder;
    sharedState_->FillBuilder(builder);
    if (!key.EventUserData.empty()) builder.GamePhase += "-" + key.EventUserData;
    builder.NumberOfSamples = static_cast<std::int32_t>(figures.Samples);
    facade->StartBatch();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // An event named Load gives event_Load_average, event_Load_p50 and so on, with the
      // milliseconds in FrameTime.
      builder.Category = "event_" + key.EventName + "_" + std::string(kFigureNames[i]);
      builder.FrameTime = values[i];
      facade->LogPerformance(builder);
    }
    facade->EndBatch();
    return;
  }
  const std::string phase = SharedState::GetCurrentGamePhase(key.Phase, key.UserData);
  for (std::size_t i = 0; i < values.size(); ++i) {
    LogCount("event", static_cast<std::int64_t>(values[i]),
             track::Taxonomy(key.EventName, phase, std::string(kFigureNames[i]),
                             std::to_string(figures.Samples), UnlessEmpty(key.EventUserData)));
  }
}

void AnalyticsTelemetry::LogCount(const std::string& counter, std::int64_t value, track::Taxonomy taxonomy) {
  // Without a track service the count is dropped and nothing is reported.
  if (!sharedState_->TrackService) return;
  // The taxonomy is moved into shared ownership, so it can outlive this call while the task is
  // still running.
  auto task = sharedState_->TrackService->LogCount(
      counter, value, std::make_shared<const track::Taxonomy>(std::move(taxonomy)), sharedState_->SessionId,
      std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  AttachReportCompletion(task, "LogCount", counter);
}

// --- code flows ---

bool AnalyticsTelemetry::BeginCodeFlow(std::string_view codeFlowName, const OptString& codeFlowUserData,
                                       CodeFlowId& codeFlowId) {
  return Begin("BeginCodeFlow", codeFlowName, "CodeFlowName can't be null or empty.",
               "The TelemetryCodeFlowLimit of {0} has been reached",
               &AnalyticsSettingsFields::TelemetryCodeFlowLimit, codeFlowUserData, begunCodeFlows_,
               nextCodeFlowId_, codeFlowId);
}

bool AnalyticsTelemetry::EndCodeFlowWithSuccess(CodeFlowId codeFlowId, std::string_view successInfo) {
  return Run("EndCodeFlowWithSuccess", [&] {
    return EndCodeFlow("EndCodeFlowWithSuccess", codeFlowId, CodeFlowState::Success, successInfo);
  });
}

bool AnalyticsTelemetry::EndCodeFlowWithFailure(CodeFlowId codeFlowId, std::string_view errorInfo) {
  return Run("EndCodeFlowWithFailure", [&] {
    // An empty reason is refused before the flow is looked up, so the flow stays begun and can
    // still be ended.
    if (!Preconditions::False(errorInfo.empty(), "CodeFlowError can't be null or empty.")) return false;
    return EndCodeFlow("EndCodeFlowWithFailure", codeFlowId, CodeFlowState::Failure, errorInfo);
  });
}

bool AnalyticsTelemetry::EndCodeFlow(std::string_view methodName, CodeFlowId id, CodeFlowState state,
                                     std::string_view info) {
  if (!Guards("EndCodeFlow", methodName)) return false;
  const auto found = begunCodeFlows_.find(id);
  // Logged as information, not treated as a broken precondition, because a heartbeat may already
  // have removed the flow and declared it missing.
  if (found == begunCodeFlows_.end()) {
    Log::Info("Analytics Telemetry: {0}('unknown') was already removed", methodName);
    return false;
  }
  const InitialCodeFlow flow = std::move(found->second);
  begunCodeFlows_.erase(found);
  Log::Trace("Analytics Telemetry: {0}('{1}')", methodName, flow.CodeFlowName);
  CountCodeFlow({flow.Phase, flow.UserData, flow.CodeFlowName, flow.CodeFlowUserData}, state, info, true);
  hooks_->RaiseCodeFlow(flow.Phase, flow.UserData, flow.CodeFlowName, flow.CodeFlowUserData, state,
                        std::string(info));
  return true;
}

// With `sendAllowed` false the outcome is still counted; only the send is left to a later one.
void AnalyticsTelemetry::CountCodeFlow(const CodeFlowKey& key, CodeFlowState state, std::string_view info,
                                       bool sendAllowed) {
  const auto limit = Settings().TelemetryCodeFlowLimit;
  if (!Preconditions::True(static_cast<std::int64_t>(codeFlowCounts_.size()) < limit,
                           "The TelemetryCodeFlowLimit of {0} has been reached", limit))
    return;
  // Flows are counted by state and info, not timed. Two failures with different info texts make
  // two counts under the same flow.
  ++codeFlowCounts_[key].Counts[RecordKey{state, std::string(info)}];
  const core::DateTime now = sharedState_->UtcNow();
  if (sendAllowed &&
      Due(lastTimeSentCodeFlowUtc_, Settings().SendCodeFlowEveryTimeSpan, currentSentCodeFlowLimiter_, now)) {
    currentSentCodeFlowLimiter_ *= Settings().SentCodeFlowLimiterMultiplier;
    lastTimeSentCodeFlowUtc_ = now;
    const FlagScope sending(measuringLogCall_);
    SendCodeFlows();
  }
}

void AnalyticsTelemetry::SendCodeFlows() {
  // The map is swapped for an empty one before sending. That frees the whole limit for new keys,
  // and outcomes counted during the send gather for the next one instead of changing the map being
  // walked.
  const auto counts = std::exchange(codeFlowCounts_, {});
  for (const auto& [key, records] : counts) SendCodeFlow(key, records);
}

void AnalyticsTelemetry::SendCodeFlow(const CodeFlowKey& key, const CodeFlowRecords& records) {
  std::int64_t total = 0;
  for (const auto& [record, count] : records.Counts) total += count;
  if (total == 0) return;
  if (const auto facade = sharedState_->LogServiceFacade()) {
    LogPerformanceBuilder builder;
    sharedState_->FillBuilder(builder);
    if (!key.CodeFlowUserData.empty()) builder.GamePhase += "-" + key.CodeFlowUserData;
    builder.NumberOfSamples = static_cast<std::int32_t>(total);
    facade->StartBatch();
    for (const auto& [record, count] : records.Counts) {
      builder.Category =
          "codeFlow_" + key.CodeFlowName + "_" + std::string(ToString(record.State)) + "_" + record.Info;
      // FrameTime carries a number of outcomes here, not a time. NumberOfSamples holds the total
      // for the flow, so 3 failures out of 12 outcomes arrive as 3 with 12 samples.
      builder.FrameTime = count;
      facade->LogPerformance(builder);
    }
    facade->EndBatch();
    return;
  }
  const std::string phase = SharedState::GetCurrentGamePhase(key.Phase, key.UserData);
  for (const auto& [record, count] : records.Counts) {
    std::string clazz(ToString(record.State));
    // The underscore is added only when there is info, so an empty info gives the bare state name
    // here, while the category used with the facade keeps its trailing underscore.
    if (!record.Info.empty()) clazz += "_" + record.Info;
    LogCount("code_flow", count,
             track::Taxonomy(key.CodeFlowName, phase, std::move(clazz), std::to_string(total),
                             UnlessEmpty(key.CodeFlowUserData)));
  }
}

// --- clock-driven steps ---

void AnalyticsTelemetry::BeginProcessing() {
  Run("BeginProcessing", [&] {
    if (Inert()) return false;
    // Restarts both schedules: the next send waits a full period from now, and the limiters return
    // to 1 so the intervals start afresh. Samples and counts already gathered are kept.
    const core::DateTime now = sharedState_->UtcNow();
    lastTimeSentRecordedEventUtc_ = now;
    lastTimeSentCodeFlowUtc_ = now;
    currentSentRecordedEventLimiter_ = 1.0f;
    currentSentCodeFlowLimiter_ = 1.0f;
    return true;
  });
}

void AnalyticsTelemetry::OnAppPaused() {
  Run("OnAppPaused", [&] {
    const core::TimeSpan now = ElapsedTime();
    // Only recorded events are stamped; begun code flows get no allowance for time in the
    // background.
    for (auto& [id, event] : begunRecordedEvents_) event.lastSessionEndTime = now;
    return true;
  });
}

void AnalyticsTelemetry::OnAppResumed() {
  Run("OnAppResumed", [&] {
    const core::TimeSpan now = ElapsedTime();
    // Adds to the earlier pauses: two of 30 s and 10 s take 40 s off the duration in the end.
    for (auto& [id, event] : begunRecordedEvents_)
      event.backgroundedDuration += now - event.lastSessionEndTime;
    return true;
  });
}

void AnalyticsTelemetry::OnHeartBeat() {
  Run("OnHeartBeat", [&] {
    if (Inert()) return false;
    const core::TimeSpan now = ElapsedTime();
    // Calls that come within the period, one second by default, succeed without scanning, so this
    // may be called far more often than the scans need to run.
    if (now - lastHeartBeatElapsedTime_ < Settings().TelemetryHeartBeatPeriod) return true;
    lastHeartBeatElapsedTime_ = now;
    DiscardLeakingRecordedEvents(now);
    DeclareMissingCodeFlows(now);
    return true;
  });
}

void AnalyticsTelemetry::DiscardLeakingRecordedEvents(core::TimeSpan now) {
  const core::TimeSpan limit = Settings().DiscardRecordedEventTimeSpan;
  std::vector<InitialRecordedEvent> leaking;
  for (auto it = begunRecordedEvents_.begin(); it != begunRecordedEvents_.end();) {
    // This is the age without background time, and an age equal to the limit already counts as
    // leaking. Stopping at the first younger entry relies on ids sorting in the order they were
    // begun.
    if ((now - it->second.BeginTime) - it->second.backgroundedDuration < limit) break;
    // Collected and erased first, with the hooks raised afterwards: a hook that begins or ends
    // events would otherwise change the map during the walk. A discarded event adds no sample.
    leaking.push_back(std::move(it->second));
    it = begunRecordedEvents_.erase(it);
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
  for (const InitialRecordedEvent& event : leaking) {
    Log::Warn("Recorded event '{0}' was begun but not ended after {1} seconds. Presumed leaking. Discarding.",
              event.EventName, seconds);
    hooks_->RaiseDiscardedRecordedEvent(event.Phase, event.UserData, event.EventName, event.EventUserData);
  }
}

void AnalyticsTelemetry::DeclareMissingCodeFlows(core::TimeSpan now) {
  const core::TimeSpan limit = Settings().MissingCodeFlowTimeSpan;
  std::vector<InitialCodeFlow> missing;
  for (const auto& [id, flow] : begunCodeFlows_) {
    // Time in the background counts here, unlike for recorded events: with a limit of five
    // minutes, a flow begun at 0 s is missing at 300 s even if the app was paused in between. The
    // early stop relies on the order of ids as well.
    if (flow.BeginTime + limit > now) break;
    missing.push_back(flow);
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
  for (std::size_t i = 0; i < missing.size(); ++i) {
    const InitialCodeFlow& flow = missing[i];
    Log::Warn("Code flow '{0}' was begun but not ended after {1} seconds. State will be marked as missing.",
              flow.CodeFlowName, seconds);
    begunCodeFlows_.erase(begunCodeFlows_.begin());
    // Only the last one may send, so one heartbeat sends its outcomes once.
    CountCodeFlow({flow.Phase, flow.UserData, flow.CodeFlowName, flow.CodeFlowUserData},
                  CodeFlowState::Missing, "", i + 1 == missing.size());
    hooks_->RaiseMissingCodeFlow(flow.Phase, flow.UserData, flow.CodeFlowName, flow.CodeFlowUserData);
  }
}

// --- measuring the remote log service's calls ---

void AnalyticsTelemetry::SubscribeToFacade() {
  if (Inert() || !Settings().LogServiceAnalyticsRequired) return;
  // Kept as a member so that Dispose unsubscribes from the same object that was subscribed to.
  facade_ = Settings().LogServiceFacade;
  if (!facade_) return;
  // The handlers capture `this` because weak_from_this() is still empty while the constructor
  // runs. The tokens are what UnsubscribeFromFacade needs to remove them again.
  beginLogToken_ = facade_->BeginLog().Subscribe(
      [this](const remotelog::ILogService&, const remotelog::LogEventArgs<core::Result<>>& args) {
        MeasureLogCall(args);
      });
  beginLogBatchToken_ = facade_->BeginLogBatch().Subscribe(
      [this](const remotelog::ILogService&, const remotelog::LogEventArgs<remotelog::LogBatchResult>& args) {
        MeasureLogCall(args);
      });
}

void AnalyticsTelemetry::UnsubscribeFromFacade() {
  if (!facade_ || !Settings().LogServiceAnalyticsRequired) return;
  // Taking the token and clearing it in one step means a repeated call finds nothing left to
  // unsubscribe.
  if (beginLogToken_) facade_->BeginLog().Unsubscribe(*std::exchange(beginLogToken_, std::nullopt));
  if (beginLogBatchToken_)
    facade_->BeginLogBatch().Unsubscribe(*std::exchange(beginLogBatchToken_, std::nullopt));
}

// The remote log service is called from any thread and our own figures travel through it, so only
// main-thread calls made while active, outside a measurement and outside a send are measured.
template <typename R>
void AnalyticsTelemetry::MeasureLogCall(const remotelog::LogEventArgs<R>& args) {
  if (measuringLogCall_ || !IsActive() || !platform::Application::Instance().IsMainThread()) return;
  const FlagScope scope(measuringLogCall_);
  CodeFlowId flow;
  RecordedEventId event;
  // A log call is tracked twice under its method name: as a code flow for its outcome and as a
  // recorded event for its duration.
  BeginCodeFlow(args.MethodName, LogServiceUserData, flow);
  BeginRecordedEvent(args.MethodName, LogServiceUserData, event);
  if (!args.LogTask) return;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)args.LogTask.ContinueWith([weak = weak_from_this(), flow, event](const platform::Task<R>& done) {
    // The continuation holds only a weak pointer, so a pending log call does not keep the
    // telemetry alive, and one that completes after the telemetry is gone is ignored.
    const auto self = weak.lock();
    if (!self) return;
    if (!done.IsCompleted()) Log::Error("Task is not completed in FinishTelemetry callback");
    FinishTelemetry(*self, flow, event, done);
  });
}

}  // namespace kavrik::kit::analytics
