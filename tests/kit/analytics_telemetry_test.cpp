/*
 * Drives the analytics telemetry with hand-moved clocks and checks what it sends, logs and raises
 * through its hooks. Samples and flows enter through the telemetry or its wrapper, are held until
 * a period or limit has passed, and leave either as counts through the batched track service or,
 * when a facade is set, as metrics through the remote log service. The two fixtures cover these
 * two routes and share one hooks object and one shared state. That state must be marked as
 * started, and the telemetry's processing begun, before anything is recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/storage/in_memory_preferences.h"
#include "kit/metrics/analytics/analytics_settings.h"
#include "kit/metrics/analytics/analytics_telemetry.h"
#include "kit/metrics/analytics/vdk_log_service_adapter.h"
#include "tests/kit/remote_log_test_support.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::analytics {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives a missing member as "-", a string without quotes and other values as their JSON text, so a
// numeric value of 30 becomes "30" and can be joined into one comparable line.
std::string TextOf(const core::JsonValue::Map& map, const char* key) {
  const auto* value = map.Find(key);
  if (value == nullptr) return "-";
  if (const auto* text = value->GetIf<std::string>()) return *text;
  return core::Json::Serialize(*value);
}

// Runs the analytics telemetry over the real batched track service, whose requests reach the
// fixture's collector on 127.0.0.1; the UTC clock and the monotonic clock advance together.
class AnalyticsTelemetryTest : public track::testing::BatchedTrackTest {
 protected:
  // The service has to exist before Build(), because the shared state takes service_ in its
  // constructor.
  void SetUp() override {
    BatchedTrackTest::SetUp();
    SignIn();
    MakeService(false);
    Build(nullptr);
  }
  // Releases the telemetry first and the state it was built on second, both before the base
  // fixture takes its own parts down.
  void TearDown() override {
    telemetry_.reset();
    state_.reset();
    BatchedTrackTest::TearDown();
  }

  // A started shared state, with the facade when given, and a telemetry whose timers are armed.
  void Build(std::shared_ptr<LogServiceBase> facade) {
    // Can be called again on the same fixture: it replaces state_ and telemetry_ but keeps hooks_,
    // so the new telemetry raises its events on the same hooks object.
    AnalyticsSettings::Builder builder("app-1", "1.0.0", device_);
    builder.LogServiceFacade = std::move(facade);
    state_ = std::make_shared<SharedState>(builder.Build(), service_,
                                           std::make_shared<core::InMemoryPreferences>(), device_);
    state_->UtcNowFunction = [this] { return now_; };
    state_->HasStarted = true;
    state_->SessionId = "session-1";
    telemetry_ = std::make_shared<AnalyticsTelemetry>(state_, hooks_);
    // The clock is replaced before BeginProcessing(), so the timers armed there start from
    // elapsed_ and not from real time.
    telemetry_->ElapsedTimeFunction = [this] { return elapsed_; };
    telemetry_->BeginProcessing();
  }
  // Moving just one clock would let timestamps and measured durations drift apart. Code that calls
  // Advance() directly leaves elapsed_, and with it the telemetry's timers, where they were.
  void Pass(core::TimeSpan by) {
    Advance(by);
    elapsed_ += by;
  }
  // "kingdom/phylum/class/family/genus=value" of every count with this counter that was sent; with
  // `flush`, what the track service holds is sent first (it must hold something).
  std::vector<std::string> SentCounts(const std::string& counter, bool flush = true) {
    // Bodies() holds everything received so far, so a second call in the same test also returns
    // the counts of the first.
    if (flush) Flush();
    std::vector<std::string> counts;
    for (const auto& body : Bodies()) {
      for (const auto& sent : track::testing::RecordsOf(body)) {
        const auto& map = *sent.record.GetIf<core::JsonValue::Map>();
        if (sent.Text("counter") != counter) continue;
        // The session id set in Build() must travel in the attribute of each matching count.
        EXPECT_EQ(sent.Text("attribute"), "session-1");
        counts.push_back(TextOf(map, "kingdom") + "/" + TextOf(map, "phylum") + "/" + TextOf(map, "class") +
                         "/" + TextOf(map, "family") + "/" + TextOf(map, "genus") + "=" +
                         TextOf(map, "value"));
      }
    }
    return counts;
  }

  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<testing::FakeDevice>();
  std::shared_ptr<AnalyticsHooks> hooks_ = std::make_shared<AnalyticsHooks>();
  std::shared_ptr<SharedState> state_;
  std::shared_ptr<AnalyticsTelemetry> telemetry_;
  core::TimeSpan elapsed_{};
};

TEST_F(AnalyticsTelemetryTest, DurationsFallInLogarithmicBuckets) {
  // The expected numbers fit bounds at powers of 1.5: 1.5^11 is about 86.5 and 1.5^12 about 129.7,
  // so 120 ms lands in bucket 11. Durations below the first bound go to 0, and very long ones stay
  // in the last bucket, 37, whatever their length.
  EXPECT_EQ(telemetry_->RecordedEventBucketSize(), 38);
  struct Case {
    double milliseconds;
    std::int32_t bucket;
  };
  for (const Case& c :
       std::vector<Case>{{0.4, 0}, {1.49, 0}, {1.5, 1}, {120, 11}, {3'300'000, 37}, {7'200'000, 37}}) {
    SCOPED_TRACE(c.milliseconds);
    EXPECT_EQ(telemetry_->RecordedEventBucketOf(c.milliseconds), c.bucket);
  }
}

TEST_F(AnalyticsTelemetryTest, OneSampleSendsSixEqualFiguresOnceThePeriodHasPassed) {
  EXPECT_TRUE(telemetry_->OnRecordedEvent("load", 30ms));  // the first period has not passed: held
  Pass(60s);
  // This call arrives after 60 s and releases both groups. The sample without info and the one
  // with "lobby" are kept apart, and with a single sample in a group the average and the
  // percentiles coincide: six lines of 30 and six of 120.
  EXPECT_TRUE(telemetry_->OnRecordedEvent("load", std::string("lobby"), 120ms));
  EXPECT_THAT(SentCounts("event"),
              ElementsAre("load/InGame/average/1/-=30", "load/InGame/p50/1/-=30", "load/InGame/p90/1/-=30",
                          "load/InGame/p95/1/-=30", "load/InGame/p99/1/-=30", "load/InGame/p100/1/-=30",
                          "load/InGame/average/1/lobby=120", "load/InGame/p50/1/lobby=120",
                          "load/InGame/p90/1/lobby=120", "load/InGame/p95/1/lobby=120",
                          "load/InGame/p99/1/lobby=120", "load/InGame/p100/1/lobby=120"));

  // The next send waits twice as long.
  Pass(100s);
  // At 100 s after the send this sample is still held. The next one comes at 120 s, twice the
  // first period, and releases one group of six figures, which with the twelve sent before makes
  // 18.
  telemetry_->OnRecordedEvent("load", 5ms);
  Pass(20s);
  telemetry_->OnRecordedEvent("load", 5ms);
  EXPECT_THAT(SentCounts("event"), ::testing::SizeIs(18));
}

TEST_F(AnalyticsTelemetryTest, PercentilesAreTheMeansOfTheBucketsAtTheirRanks) {
  AnalyticsTelemetry::RecordedEventSamples samples;
  // Both vectors need one slot per bucket; 38 is the size the telemetry reports for the default
  // settings.
  samples.Buckets.assign(38, 0);
  samples.TotalPerBucket.assign(38, 0.0f);
  samples.Buckets[2] = 9;  // nine samples of 2.5 ms
  samples.TotalPerBucket[2] = 22.5f;
  samples.Buckets[11] = 1;  // one of 120.4 ms
  samples.TotalPerBucket[11] = 120.4f;
  samples.MaxTime = 120.4f;
  const auto figures = AnalyticsTelemetry::Figures(samples);
  ASSERT_TRUE(figures.has_value());
  EXPECT_EQ(figures->Samples, 10);
  // The sum is 22.5 + 120.4 = 142.9, and a tenth of it, 14.29, is reported as the whole number 14.
  // P50 falls in bucket 2, whose mean is 22.5 / 9 = 2.5.
  EXPECT_EQ(figures->Average, 14);  // 142.9 / 10
  EXPECT_DOUBLE_EQ(figures->P50, 2.5);
  EXPECT_FLOAT_EQ(static_cast<float>(figures->P90), 120.4f);  // rank 9: the tenth sample
  EXPECT_EQ(figures->P100, 120);
  // With the counts cleared there are no figures, even though the totals and MaxTime still hold
  // their old values.
  samples.Buckets.assign(38, 0);
  EXPECT_FALSE(AnalyticsTelemetry::Figures(samples).has_value());
}

TEST_F(AnalyticsTelemetryTest, TimePausedDoesNotCountInADuration) {
  std::vector<core::TimeSpan> durations;
  hooks_->RecordedEvent().Subscribe(
      [&](AnalyticsHooksBase&, const RecordedEventArgs& e) { durations.push_back(e.Duration); });
  RecordedEventId id;
  ASSERT_TRUE(telemetry_->BeginRecordedEvent("table_load", id));
  // 30 s before the pause and 30 s after the resume add up to the expected minute; the two minutes
  // in between are left out although elapsed_ moved on.
  Pass(30s);
  telemetry_->OnAppPaused();
  Pass(2min);
  telemetry_->OnAppResumed();
  Pass(30s);
  EXPECT_TRUE(telemetry_->EndRecordedEvent(id));
  EXPECT_THAT(durations, ElementsAre(core::TimeSpan(1min)));
  // The first end removed the entry, so a second end with the same id fails and the log can name
  // the event just as 'unknown'.
  EXPECT_FALSE(telemetry_->EndRecordedEvent(id));
  EXPECT_EQ(CountLogs("Analytics Telemetry: EndRecordedEvent('unknown')"), 1u);
}

TEST_F(AnalyticsTelemetryTest, BeginsAreBoundedAndNeedAStartedServiceAndAName) {
  RecordedEventId id;
  // None of these begins is ended, so they all stay open and count towards the limit. Ids start at
  // 1, which makes the last one 500; the refused begin then overwrites the caller's id with
  // InvalidId.
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(telemetry_->BeginRecordedEvent("e", id));
  EXPECT_EQ(id.Id, 500u);
  EXPECT_FALSE(telemetry_->BeginRecordedEvent("e", id));
  EXPECT_EQ(id.Id, RecordedEventId::InvalidId);
  EXPECT_EQ(CountLogs("The TelemetryRecordEventLimit of 500 has been reached"), 1u);

  CodeFlowId flow;
  EXPECT_FALSE(telemetry_->BeginCodeFlow("", std::nullopt, flow));
  EXPECT_EQ(CountLogs("CodeFlowName can't be null or empty."), 1u);
  state_->HasStarted = false;
  EXPECT_FALSE(telemetry_->IsActive());
  EXPECT_FALSE(telemetry_->BeginCodeFlow("login", std::nullopt, flow));
  EXPECT_EQ(CountLogs("BeginCodeFlow() has been called before OnAppStarted()."), 1u);

  // The started flag is restored first so that the refusals below can come from Dispose() alone.
  state_->HasStarted = true;
  telemetry_->Dispose();
  EXPECT_FALSE(telemetry_->IsActive());
  EXPECT_FALSE(telemetry_->OnRecordedEvent("e", 1ms));
  EXPECT_EQ(CountLogs("AnalyticsTelemetry was already disposed when calling OnRecordedEvent()"), 1u);
}

TEST_F(AnalyticsTelemetryTest, IdsSkipZeroWhenTheyWrap) {
  // The sequence starts at the largest 32-bit value. A plain increment would give 0 next, but
  // Take() steps over it and hands out 1.
  IdSequence ids{4294967295u};
  EXPECT_EQ(ids.Take(), 4294967295u);
  EXPECT_EQ(ids.Take(), 1u);
  EXPECT_EQ(ids.Take(), 2u);
  // Order survives the wrap.
  EXPECT_LT(RecordedEventId{4294967295u}, RecordedEventId{1});
  EXPECT_LT(CodeFlowId{1}, CodeFlowId{2});
}

TEST_F(AnalyticsTelemetryTest, AFlowNotEndedInTimeIsCountedMissingAndALeakingEventIsDropped) {
  std::vector<std::string> hooked;
  hooks_->MissingCodeFlow().Subscribe([&](AnalyticsHooksBase&, const MissingCodeFlowEventArgs& e) {
    hooked.push_back("missing " + e.CodeFlowName);
  });
  hooks_->DiscardedRecordedEvent().Subscribe([&](AnalyticsHooksBase&, const DiscardedRecordedEventArgs& e) {
    hooked.push_back("discarded " + e.EventName);
  });
  CodeFlowId flow;
  RecordedEventId event;
  ASSERT_TRUE(telemetry_->BeginCodeFlow("login", std::string("email"), flow));
  ASSERT_TRUE(telemetry_->BeginRecordedEvent("spin", event));
  // At 299 s the heartbeat leaves both alone; one more second brings them to exactly 300 s, which
  // already counts as too late. In that pass the event is discarded before the flow is reported
  // missing.
  Pass(4min + 59s);
  telemetry_->OnHeartBeat();
  EXPECT_THAT(hooked, IsEmpty());
  Pass(1s);
  telemetry_->OnHeartBeat();
  EXPECT_THAT(hooked, ElementsAre("discarded spin", "missing login"));
  EXPECT_EQ(
      CountLogs(
          "Code flow 'login' was begun but not ended after 300 seconds. State will be marked as missing."),
      1u);
  EXPECT_EQ(
      CountLogs(
          "Recorded event 'spin' was begun but not ended after 300 seconds. Presumed leaking. Discarding."),
      1u);
  EXPECT_THAT(SentCounts("code_flow"), ElementsAre("login/InGame/Missing/1/email=1"));
  // No flush this time: the bodies have already been collected, and the track service must hold
  // something for a flush. The discarded event leaves neither a sent count nor a stored sample.
  EXPECT_THAT(SentCounts("event", false), IsEmpty());
  EXPECT_TRUE(telemetry_->RecordedEventSampleMap().empty());
  EXPECT_FALSE(telemetry_->EndCodeFlowWithSuccess(flow, "late"));
  EXPECT_EQ(CountLogs("Analytics Telemetry: EndCodeFlowWithSuccess('unknown') was already removed"), 1u);
}

TEST_F(AnalyticsTelemetryTest, AThrowingHookListenerIsLoggedAndTheOperationStillSucceeds) {
  hooks_->RecordedEvent().Subscribe(
      [](AnalyticsHooksBase&, const RecordedEventArgs&) { throw std::runtime_error("listener broke"); });
  // The listener's exception is caught and logged inside the telemetry, so the caller still gets
  // true.
  EXPECT_TRUE(telemetry_->OnRecordedEvent("load", 12ms));
  EXPECT_EQ(CountLogs("RecordedEvent() failed"), 1u);
}

TEST_F(AnalyticsTelemetryTest, TheWrapperCountsEachCallsOutcomeAndDuration) {
  // Collects name, state and info for each wrapped call: a successful result gives "success", an
  // error without details "unknown", and a faulted task "TaskFaulted".
  std::vector<std::string> outcomes;
  hooks_->CodeFlow().Subscribe([&](AnalyticsHooksBase&, const CodeFlowEventArgs& e) {
    outcomes.push_back(e.CodeFlowName + " " + std::string(ToString(e.State)) + " " +
                       e.CodeFlowInfo.value_or("-"));
  });
  const AnalyticsTelemetryWrapper wrapper(telemetry_, std::string("ud"));
  using Outcome = core::Result<>;
  EXPECT_TRUE(wrapper.WrapWithTelemetry("ok", platform::Task<Outcome>::FromResult(Outcome::Success()))
                  .Result()
                  .IsSuccessful());
  wrapper.WrapWithTelemetry("refused", platform::Task<Outcome>::FromResult(Outcome::Error(core::AnyValue())))
      .Result()
      .PreventUncheckedError();
  const auto faulted = wrapper.WrapWithTelemetry(
      "broken", platform::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("x"))));
  // The wrapper passes the fault on to its caller as well as counting it, so the returned task is
  // still faulted.
  EXPECT_TRUE(faulted.IsFaulted());
  faulted.MarkExceptionObserved();
  EXPECT_THAT(outcomes,
              ElementsAre("ok Success success", "refused Failure unknown", "broken Failure TaskFaulted"));
  // One sample entry per name, which shows that failed and faulted calls have their duration
  // recorded too.
  EXPECT_EQ(telemetry_->RecordedEventSampleMap().size(), 3u);

  // Before the start a call passes through unmeasured.
  state_->HasStarted = false;
  const auto plain = platform::Task<Outcome>::FromResult(Outcome::Success());
  EXPECT_TRUE(wrapper.WrapWithTelemetry("later", plain).Result().IsSuccessful());
  EXPECT_EQ(outcomes.size(), 3u);
}

// With a facade the figures go to the remote log service, whose own calls are measured too.
class AnalyticsTelemetryFacadeTest : public AnalyticsTelemetryTest {
 protected:
  // The base SetUp has already built a telemetry without a facade; the second Build() replaces it
  // once the remote service and its adapter exist.
  void SetUp() override {
    AnalyticsTelemetryTest::SetUp();
    remote_ = testing::RoomyRemoteLog(client_, dispatcher_);
    facade_ = std::make_shared<VdkLogServiceAdapter>(remote_, 500);
    Build(facade_);
  }
  // The remote service is disposed while the client and dispatcher it was made from are still up.
  // The base TearDown resets telemetry_ again, which does nothing on an empty pointer.
  void TearDown() override {
    telemetry_.reset();
    facade_.reset();
    remote_->Dispose();
    AnalyticsTelemetryTest::TearDown();
  }
  // The categories of every metric the remote service posted.
  std::vector<std::string> PostedCategories() {
    remote_->Flush();
    // Posting is asynchronous, so this waits until at least one matching request has reached the
    // server before reading them.
    RunUntil([&] {
      for (const auto& request : server_->Requests())
        if (request.target.find("/perf/") != std::string::npos) return true;
      return false;
    });
    std::vector<std::string> categories;
    for (const auto& request : server_->Requests()) {
      if (request.target.find("/perf/") == std::string::npos) continue;
      const std::string unpacked = testing::Gunzip(request.body);
      // When unpacking yields nothing, the body is parsed as it arrived, so compressed and plain
      // posts are both read.
      const core::JsonValue body = core::Json::Deserialize(unpacked.empty() ? request.body : unpacked);
      const auto* map = body.GetIf<core::JsonValue::Map>();
      if (map == nullptr) continue;
      // A body either carries a "metrics" list or is itself a single metric; both shapes end up in
      // the same list of categories.
      if (const auto* metrics = map->Find("metrics")) {
        for (const auto& metric : *metrics->GetIf<core::JsonValue::List>())
          categories.push_back(TextOf(*metric.GetIf<core::JsonValue::Map>(), "category"));
      } else {
        categories.push_back(TextOf(*map, "category"));
      }
    }
    return categories;
  }

  std::shared_ptr<remotelog::BatchedLogService> remote_;
  std::shared_ptr<VdkLogServiceAdapter> facade_;
};

TEST_F(AnalyticsTelemetryFacadeTest, AMissingFlowBecomesAMetricAndTheRemoteCallsAreMeasured) {
  std::vector<std::string> flows;
  hooks_->CodeFlow().Subscribe([&](AnalyticsHooksBase&, const CodeFlowEventArgs& e) {
    flows.push_back(e.CodeFlowName + " " + e.CodeFlowInfo.value_or("-"));
  });
  CodeFlowId flow;
  ASSERT_TRUE(telemetry_->BeginCodeFlow("login", std::nullopt, flow));
  // Five minutes equals the 300 s limit, so the next heartbeat marks the flow as missing.
  Pass(5min);
  telemetry_->OnHeartBeat();
  // Sending the figures is not measured (the telemetry would measure itself); other calls are.
  EXPECT_THAT(flows, IsEmpty());
  // Only what the service sends is checked here, not each call's task.
  (void)remote_->Log({remotelog::LogEntry("warn", core::JsonObject{{"message", "m"}})}, {});
  EXPECT_THAT(flows, ElementsAre("Log success"));
  // The measured call's duration is the first sample of its period, so its figures leave at once.
  EXPECT_THAT(PostedCategories(),
              ElementsAre("codeFlow_login_Missing_", "event_Log_average", "event_Log_p50", "event_Log_p90",
                          "event_Log_p95", "event_Log_p99", "event_Log_p100"));
}

}  // namespace
}  // namespace kavrik::kit::analytics
