// The analytics service over the real batched track service and a loopback collector, its session
// bookkeeping in an engine preferences file reopened across "restarts" (saved or lost as a crash
// loses it), the lifecycle relay that drives it, and a test clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/engine_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/metrics/analytics/log_service_base.h"
#include "platform/engine/key_value_store.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::analytics {
namespace {

using namespace std::chrono_literals;
using track::testing::BatchedTrackTest;
using track::testing::ClientOnlyServicesCommon;
using track::testing::SentRecord;
using track::testing::ServiceOnlyTrackPackage;

std::int64_t NumberOf(const SentRecord& record, const std::string& key) {
  const auto* map = record.record.GetIf<core::JsonValue::Map>();
  const auto* value = map ? map->Find(key) : nullptr;
  const auto* number = value ? value->GetIf<std::int64_t>() : nullptr;
  return number ? *number : -1;
}

// What a facade was handed, in order: "start", "end", or category=value.
class RecordingFacade final : public LogServiceBase {
 public:
  void LogPerformance(const LogPerformanceBuilder& b) override {
    calls.push_back(b.Category + "=" + std::to_string(static_cast<int>(b.FrameTime)) +
                    " n=" + std::to_string(b.NumberOfSamples) + " " + b.GamePhase);
  }
  void LogLoadTime(const LogLoadTimeBuilder& b) override {
    calls.push_back(b.Category + " load=" + std::to_string(static_cast<int>(b.LoadTime)));
  }
  void LogCrash(const LogCrashBuilder& b) override {
    calls.push_back(b.Category + " " + b.CrashInfo + " after " +
                    std::to_string(static_cast<int>(b.SessionDuration)));
  }
  void StartBatch() override { calls.push_back("start"); }
  void EndBatch() override { calls.push_back("end"); }
  std::vector<std::string> calls;
};

class AnalyticsServiceTest : public BatchedTrackTest {
 protected:
  void SetUp() override {
    BatchedTrackTest::SetUp();
    SetUpSignedInService();
    MakePackage();
  }
  void TearDown() override {
    package_.reset();
    platform::KeyValueStore::ResetInstance();
    BatchedTrackTest::TearDown();
  }

  void MakePackage(std::shared_ptr<LogServiceBase> facade = nullptr) {
    package_.reset();
    AnalyticsSettings::Builder builder("app-1", "2.0", device_);
    builder.LogServiceFacade = std::move(facade);
    package_ = std::make_shared<AnalyticsPackage>(
        builder.Build(), std::make_shared<ServiceOnlyTrackPackage>(service_),
        std::make_shared<core::EnginePreferences>(), std::make_shared<ClientOnlyServicesCommon>(client_),
        lifecycle_, device_);
  }
  // A new run: the preferences file is reopened as it was last saved (a crash loses what was
  // written since), and the package is built anew.
  void Restart(bool saveFirst) {
    package_.reset();
    if (saveFirst) {
      ASSERT_TRUE(platform::KeyValueStore::Instance().Save());
    }
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder_.Path() / "prefs");
    MakePackage();
  }
  AnalyticsServiceBase& Service() { return *package_->AnalyticsService(); }
  std::optional<std::string> SessionId() { return Service().SessionId(); }

  // The "session" counts and session records sent since `from` bodies, as "kingdom/phylum=value".
  std::vector<std::string> SessionReports() {
    std::vector<std::string> out;
    for (const auto& body : Bodies())
      for (const auto& r : track::testing::RecordsOf(body)) {
        if (r.Text("vtrackEvent") == "session") {
          out.push_back("LogSession " + r.Text("kingdom") + " " + std::to_string(NumberOf(r, "startTs")) +
                        "-" + std::to_string(NumberOf(r, "endTs")) + " " + r.Text("attribute1"));
        } else if (r.Text("counter") == "session") {
          out.push_back(r.Text("kingdom") + "/" + r.Text("phylum") + "=" +
                        std::to_string(NumberOf(r, "value")));
        }
      }
    return out;
  }
  // Sends what is queued behind one marker count, so a step that queued nothing still flushes.
  // The counts and the session records leave in separate queues, and a queue whose send is still
  // in flight waits for the next interval, so one send end does not mean both have arrived: let
  // intervals pass until the marker and the reports a case expects are in.
  void FlushWithMarker(std::size_t reports = 0) {
    // Only its arrival at the server is waited for, not its task.
    (void)Count("marker");
    for (int interval = 0; interval < 5; ++interval) {
      Flush();
      // Generous: a loaded sanitized run may take seconds to hand a send to the loopback server.
      if (RunUntil([&] { return MarkerArrived() && SessionReports().size() >= reports; },
                   std::chrono::seconds(3)))
        return;
    }
    ADD_FAILURE() << "the marker or the expected session reports never arrived\n" << AllLogs();
  }
  // Ends a case's run cleanly with `close` and waits until what the close sends has arrived, the
  // session's end count and its record, which may leave after the marker: a record arriving late
  // would count in the next case.
  void EndTheRun(const std::function<void()>& close) {
    server_->ClearRequests();
    close();
    FlushWithMarker(2);
    Restart(true);
  }
  bool MarkerArrived() {
    for (const auto& body : Bodies())
      for (const auto& r : track::testing::RecordsOf(body))
        if (r.Text("counter") == "marker") return true;
    return false;
  }
  std::vector<SentRecord> Records(const std::string& member, const std::string& value) {
    std::vector<SentRecord> out;
    for (const auto& body : Bodies())
      for (auto& r : track::testing::RecordsOf(body))
        if (r.Text(member) == value) out.push_back(std::move(r));
    return out;
  }
  std::int64_t Stamp(core::DateTime time) { return core::TimeUtil::DateTimeToTimestamp(time); }
  std::int32_t StoredEnd() {
    return core::EnginePreferences().GetInt("Varlo_Metrics_Analytics_previous_end_utc_timestamp_app-1");
  }

  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<kit::testing::FakeDevice>();
  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle_ =
      std::make_shared<core::threading::ApplicationLifecycle>();
  std::shared_ptr<AnalyticsPackage> package_;
};

TEST_F(AnalyticsServiceTest, AStartAfterAnUncleanEndContinuesOrClosesTheSession) {
  struct Case {
    const char* name;
    core::TimeSpan away;
    bool continued;
  } cases[] = {{"10 minutes later", 10min, true}, {"20 minutes later", 20min, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::EnginePreferences().DeleteAll();
    server_->ClearRequests();
    const core::DateTime start = now_;
    lifecycle_->Start();
    const auto first = SessionId();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 36u);
    Advance(2min);
    EXPECT_TRUE(Service().OnAppPaused());  // the last record of the session saved on disk
    const core::DateTime pausedAt = now_;
    Flush();
    Restart(false);  // killed in the background

    Advance(c.away);
    lifecycle_->Start();
    FlushWithMarker(c.continued ? 2 : 5);
    // The two queues may leave in either order, so the reports are compared as a set.
    if (c.continued) {
      EXPECT_EQ(SessionId(), first);
      EXPECT_THAT(SessionReports(),
                  ::testing::UnorderedElementsAre("started/cold_start=1", "backgrounded/background=120"));
    } else {
      EXPECT_NE(SessionId(), first);
      EXPECT_THAT(SessionReports(),
                  ::testing::UnorderedElementsAre("started/cold_start=1", "backgrounded/background=120",
                                                  "ended/background=120",
                                                  "LogSession online " + std::to_string(Stamp(start)) + "-" +
                                                      std::to_string(Stamp(pausedAt)) + " " + *first,
                                                  "started/cold_start=1"));
    }
    EndTheRun([&] { EXPECT_TRUE(Service().OnAppShutdown()); });
  }
}

TEST_F(AnalyticsServiceTest, AResumeAfterTheInactivitySpanOpensANewSessionEndedAtThePause) {
  struct Case {
    const char* name;
    core::TimeSpan away;
    bool renewed;
  } cases[] = {{"14 minutes away", 14min, false}, {"15 minutes away", 15min, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->ClearRequests();
    const core::DateTime start = now_;
    ASSERT_TRUE(Service().OnAppStarted());
    const auto first = SessionId();
    Advance(30s);
    const std::size_t sent = flushes_.size();
    lifecycle_->Pause(true);  // sends at once
    ASSERT_TRUE(RunUntil([&] { return flushes_.size() > sent; }));
    const core::DateTime pausedAt = now_;
    Advance(c.away);
    lifecycle_->Pause(false);
    std::vector<std::string> expected = {"started/cold_start=1", "backgrounded/background=30",
                                         "foregrounded/warm_start=" + std::to_string((c.away / 1s))};
    if (c.renewed) {
      expected.push_back("ended/background=30");
      expected.push_back("LogSession online " + std::to_string(Stamp(start)) + "-" +
                         std::to_string(Stamp(pausedAt)) + " " + *first);
      expected.push_back("started/warm_start=1");
    }
    FlushWithMarker(expected.size());
    EXPECT_THAT(SessionReports(), ::testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(SessionId() != first, c.renewed);

    // Closed cleanly, so the next run starts afresh.
    EndTheRun([&] { lifecycle_->Stop(); });
  }
}

TEST_F(AnalyticsServiceTest, ASecondPauseIsRefusedAndSendsNothing) {
  ASSERT_TRUE(Service().OnAppStarted());
  EXPECT_TRUE(Service().OnAppPaused());
  EXPECT_FALSE(Service().OnAppPaused());
  EXPECT_EQ(CountLogs("OnAppPaused() has been called twice."), 1u);
  Flush();
  EXPECT_EQ(Records("kingdom", "backgrounded").size(), 1u);
  EXPECT_FALSE(package_->AnalyticsService()->OnAppResumed() && Service().OnAppResumed());
  EXPECT_EQ(CountLogs("OnAppResumed() has been called, but OnAppPaused() was not called."), 1u);
}

TEST_F(AnalyticsServiceTest, TheStoredEndIsRefreshedAtMostOnceAMinute) {
  const core::DateTime start = now_;
  ASSERT_TRUE(Service().OnAppStarted());
  EXPECT_EQ(StoredEnd(), Stamp(start));
  struct Step {
    core::TimeSpan at;
    core::TimeSpan stored;
  } steps[] = {{30s, 0s}, {59s, 0s}, {60s, 60s}, {90s, 60s}, {119s, 60s}, {125s, 125s}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at / 1s);
    now_ = start + step.at;
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
    lifecycle_->Update(0.016f);  // every frame runs the heartbeat
    EXPECT_EQ(StoredEnd(), Stamp(start + step.stored));
  }
}

TEST_F(AnalyticsServiceTest, FrameTimesAreSentAsPerformanceCountsAndSchemaEvents) {
  ASSERT_TRUE(Service().OnAppStarted());
  Advance(1s);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Service().DoTrackFrameTime(GamePhase::InMainMenu, 10.0));
  EXPECT_TRUE(Service().DoTrackFrameTime(GamePhase::InMainMenu, 100.0));
  Advance(59s);
  EXPECT_TRUE(Service().DoTrackFrameTime(GamePhase::InMainMenu, 100.0));
  Flush();

  const auto counts = Records("counter", "performance");
  std::vector<std::string> seen;
  for (const auto& r : counts) {
    seen.push_back(r.Text("kingdom") + "=" + std::to_string(NumberOf(r, "value")) + " " + r.Text("phylum") +
                   " " + r.Text("class") + " " + r.Text("family"));
    EXPECT_EQ(r.Text("attribute"), SessionId());
  }
  EXPECT_THAT(seen,
              ::testing::ElementsAre("fps=25 InMainMenu average 12", "fps_p50=10 InMainMenu p50 12",
                                     "fps_p90=10 InMainMenu p90 12", "fps_p95=100 InMainMenu p95 12",
                                     "fps_p99=100 InMainMenu p99 12", "fps_p100=100 InMainMenu p100 12"));
  std::vector<std::string> events;
  for (const auto& r : Records("counter", "count.game_performance"))
    events.push_back(r.Text("kingdom") + "=" + r.Text("phylum") + " " + r.Text("class"));
  EXPECT_THAT(events,
              ::testing::ElementsAre("average=25 InMainMenu", "p50=10 InMainMenu", "p90=10 InMainMenu",
                                     "p95=100 InMainMenu", "p99=100 InMainMenu", "p100=100 InMainMenu"));
}

TEST_F(AnalyticsServiceTest, WithAFacadeFrameTimesAndLoadTimesGoToTheRemoteLog) {
  const auto facade = std::make_shared<RecordingFacade>();
  MakePackage(facade);
  ASSERT_TRUE(Service().OnAppStarted());
  Advance(3s);
  ASSERT_TRUE(Service().OnStartInteractive("s-1"));
  for (int i = 0; i < 10; ++i) Service().DoTrackFrameTime(GamePhase::InCoreLoop, 10.0);
  Service().DoTrackFrameTime(GamePhase::InCoreLoop, 100.0);
  Advance(58s);
  Service().DoTrackFrameTime(GamePhase::InCoreLoop, 100.0);
  Flush();

  EXPECT_THAT(facade->calls,
              ::testing::ElementsAre("cold_boot load=3", "start", "fps_average=25 n=12 InCoreLoop-s-1",
                                     "fps_p50=10 n=12 InCoreLoop-s-1", "fps_p90=10 n=12 InCoreLoop-s-1",
                                     "fps_p95=100 n=12 InCoreLoop-s-1", "fps_p99=100 n=12 InCoreLoop-s-1",
                                     "fps_p100=100 n=12 InCoreLoop-s-1", "end"));
  EXPECT_TRUE(Records("counter", "performance").empty());
  EXPECT_EQ(Records("counter", "count.game_performance").size(), 6u);
}

TEST_F(AnalyticsServiceTest, TheLifecycleRelayDrivesTheServiceUntilItIsDisposed) {
  std::vector<double> frames;
  package_->AnalyticsHooks()->TrackFrameTime().Subscribe(
      [&](AnalyticsHooksBase&, const TrackFrameTimeEventArgs& e) { frames.push_back(e.FrameTimeInMs); });
  lifecycle_->Update(0.01f);  // before the start: refused
  lifecycle_->Start();
  lifecycle_->Update(0.01f);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NEAR(frames[0], 10.0, 1e-3);
  EXPECT_EQ(CountLogs("DoTrackFrameTime() has been called before OnAppStarted()."), 1u);

  package_->Dispose();
  lifecycle_->Update(0.01f);
  lifecycle_->Stop();
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_FALSE(package_->AnalyticsService());
  EXPECT_GE(CountLogs("AnalyticsPackage was already disposed when getting AnalyticsService"), 1u);
}

TEST_F(AnalyticsServiceTest, OperationsOutOfOrderAreRefusedWithTheirText) {
  struct Case {
    const char* name;
    std::function<void(AnalyticsServiceBase&)> before;
    std::function<bool(AnalyticsServiceBase&)> call;
    const char* text;
  } cases[] = {
      {"shutdown before start", [](auto&) {}, [](auto& s) { return s.OnAppShutdown(); },
       "OnAppShutdown() has been called before OnAppStarted()."},
      {"second start", [](auto& s) { s.OnAppStarted(); }, [](auto& s) { return s.OnAppStarted(); },
       "OnAppStarted() has been called twice."},
      {"interactive twice",
       [](auto& s) {
         s.OnAppStarted();
         s.OnStartInteractive();
       },
       [](auto& s) { return s.OnStartInteractive(); },
       "OnStartInteractive() has been called but the application is already interactive. Last state is "
       "StartedInteractive."},
      {"stop without start", [](auto& s) { s.OnAppStarted(); }, [](auto& s) { return s.OnStopInteractive(); },
       "OnStopInteractive() has been called, but OnStartInteractive() was not called."},
      {"renew before authentication", [](auto& s) { s.OnAppStarted(); },
       [](auto& s) { return s.OnRenewSession(false); },
       "OnRenewSession() has been called without calling OnUserAuthenticated() first."},
      {"authenticated twice",
       [](auto& s) {
         s.OnAppStarted();
         s.OnUserAuthenticated(Snid::Facebook);
       },
       [](auto& s) { return s.OnUserAuthenticated(Snid::Facebook); },
       "OnUserAuthenticated() has been called twice."},
      {"disposed", [](auto& s) { s.Dispose(); }, [](auto& s) { return s.OnAppStarted(); },
       "AnalyticsService was already disposed when calling OnAppStarted()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakePackage();
    c.before(Service());
    EXPECT_FALSE(c.call(Service()));
    EXPECT_EQ(CountLogs(c.text), 1u);
  }
  // A resume makes a new interactive start welcome again, and an authenticated service may renew.
  MakePackage();
  ASSERT_TRUE(Service().OnAppStarted());
  ASSERT_TRUE(Service().OnStartInteractive());
  Service().OnAppPaused();
  Service().OnAppResumed();
  EXPECT_TRUE(Service().OnStartInteractive());
  EXPECT_TRUE(Service().OnUserAuthenticated(Snid::Facebook));
  const auto before = SessionId();
  EXPECT_TRUE(Service().OnRenewSession(true));
  EXPECT_NE(SessionId(), before);
}

TEST_F(AnalyticsServiceTest, PackagesWithMissingPartsBuildNothingAndNameWhatIsMissing) {
  const AnalyticsContainerPackage empty(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(empty.AnalyticsService(), nullptr);
  EXPECT_EQ(empty.AnalyticsTelemetry(), nullptr);
  const AnalyticsContainerPackage partial(package_->AnalyticsHooks(), package_->AnalyticsSampler(), nullptr,
                                          package_->AnalyticsService());
  EXPECT_EQ(partial.AnalyticsHooks(), nullptr);  // all four or none
  const AnalyticsPackage unbuilt(nullptr, nullptr, std::make_shared<core::EnginePreferences>(), nullptr,
                                 lifecycle_, device_);
  EXPECT_EQ(unbuilt.AnalyticsService(), nullptr);
  EXPECT_EQ(unbuilt.AnalyticsHooks(), nullptr);
  for (const char* name : {"hooks", "sampler", "settings", "trackPackage", "servicesCommon"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CountLogs(std::string("not null. ") + name), 1u);
  }
  EXPECT_EQ(CountLogs("not null. telementry"), 2u);
  EXPECT_EQ(CountLogs("not null. service"), 2u);  // "service" and "servicesCommon"
}

TEST_F(AnalyticsServiceTest, LogEventRefusesWhatIsNotAValidEvent) {
  const auto first = Service().LogEvent(nullptr);
  const auto second = Service().LogEvent(nullptr);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result().ErrorInfo()->Message(), "Precondition Failed.");
  EXPECT_FALSE(first.Result().IsSuccessful());
  EXPECT_EQ(CountLogs("trackEvent.IsValid"), 2u);
  EXPECT_TRUE(second.IsCompleted());
}

TEST_F(AnalyticsServiceTest, ACrashIsCountedEvenBeforeTheStartAndGoesToTheRemoteLogWhenThereIsOne) {
  std::vector<std::string> raised;
  const auto listen = [&raised](AnalyticsHooksBase& hooks) {
    hooks.Crash().Subscribe(
        [&raised](AnalyticsHooksBase&, const CrashEventArgs& e) { raised.push_back(e.CrashInfo); });
  };
  listen(*package_->AnalyticsHooks());
  EXPECT_TRUE(Service().OnCrash(""));  // a crash can come before the start, and has no session length yet
  Flush();
  const auto counted = Records("counter", "crash");
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].Text("kingdom"), "error");
  EXPECT_EQ(NumberOf(counted[0], "value"), 0);
  EXPECT_EQ(counted[0].Text("attribute"), "None");
  EXPECT_EQ(raised, std::vector<std::string>{"None"});

  const auto facade = std::make_shared<RecordingFacade>();
  MakePackage(facade);
  listen(*package_->AnalyticsHooks());
  ASSERT_TRUE(Service().OnAppStarted());
  Advance(7s);
  server_->ClearRequests();
  EXPECT_TRUE(Service().OnCrash("SIGSEGV in Deal"));
  FlushWithMarker();
  EXPECT_THAT(facade->calls, ::testing::Contains("crash SIGSEGV in Deal after 7"));
  EXPECT_TRUE(Records("counter", "crash").empty()) << "the remote log takes the crash instead of a count";
  EXPECT_EQ(raised, (std::vector<std::string>{"None", "SIGSEGV in Deal"}));
}

TEST_F(AnalyticsServiceTest, ARenewedSessionClosesTheOldOneAndOpensOneOnTheNewNetwork) {
  std::vector<bool> renewals;
  package_->AnalyticsHooks()->RenewSession().Subscribe(
      [&renewals](AnalyticsHooksBase&, const RenewSessionEventArgs& e) { renewals.push_back(e.IsOffline); });
  const core::DateTime start = now_;
  ASSERT_TRUE(Service().OnAppStarted());
  ASSERT_TRUE(Service().OnUserAuthenticated(Snid::Facebook));
  const auto first = SessionId();
  Advance(40s);
  const core::DateTime renewedAt = now_;
  ASSERT_TRUE(Service().OnRenewSession(true));
  const auto second = SessionId();
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second, first);
  EXPECT_EQ(renewals, std::vector<bool>{true});

  // The old session ends as it ran (online); the next one is offline.
  Advance(5s);
  ASSERT_TRUE(Service().OnRenewSession(false));
  const std::vector<std::string> expected = {"started/cold_start=1",
                                             "ended/cold_close=40",
                                             "LogSession online " + std::to_string(Stamp(start)) + "-" +
                                                 std::to_string(Stamp(renewedAt)) + " " + *first,
                                             "started/warm_start=1",
                                             "ended/cold_close=5",
                                             "LogSession offline " + std::to_string(Stamp(renewedAt)) + "-" +
                                                 std::to_string(Stamp(now_)) + " " + *second,
                                             "started/warm_start=1"};
  FlushWithMarker(expected.size());
  EXPECT_THAT(SessionReports(), ::testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(renewals, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kavrik::kit::analytics
