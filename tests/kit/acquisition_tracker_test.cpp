// The user-acquisition tracker on a test clock: VID rule, start gate, partner toggle with
// back-off, cache and pruning, game-update check, the shared request slot and disposal.
#include <gtest/gtest.h>

#include <chrono>

#include "kit/metrics/acquisition/tracker_facade.h"
#include "kit/metrics/acquisition/ua_tracker.h"
#include "tests/kit/acquisition_test_support.h"

namespace kavrik::kit::acquisition::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The tracker starts its partner once three things have happened, in any order the tests try: a
// session, Enable, and an answer or fallback for the toggle if an adapter is given. Tests build it
// with MakeTracker, move clock_ by hand to reach the retries, and read the outcome from wrapper_
// and from the tracker's strategy list. prefs_ is shared by the trackers of one test, which is how
// the cache and the stored game version carry over.
class UATrackerTest : public AcquisitionTest {
 protected:
  // Each call replaces wrapper_ and strategy_, so a test with two trackers has to save the first
  // wrapper itself. A null adapter means that no toggle is requested, and null settings are
  // accepted too.
  std::shared_ptr<UATracker> MakeTracker(std::shared_ptr<IMMPToggleConfigAdapterBase> adapter,
                                         std::shared_ptr<UATrackerSettings> settings,
                                         const std::string& bundle = "1043") {
    wrapper_ = std::make_shared<MockAppsFlyerWrapper>();
    strategy_ = std::make_shared<AppsFlyerTrackerStrategy>(facade_, Settings(), wrapper_);
    // Written into the caller's object, not into a copy.
    if (settings) settings->GameBundleVersion = bundle;
    return std::make_shared<UATracker>(prefs_, true, nullptr, std::move(adapter), std::move(settings),
                                       facade_, StrategyArray{strategy_});
  }
  // Builder settings allow three retries. A plain UATrackerSettings, used by other tests, allows
  // none.
  static std::shared_ptr<UATrackerSettings> Defaults() { return UATrackerSettings::Builder().Build(); }

  std::shared_ptr<MockAppsFlyerWrapper> wrapper_;
  std::shared_ptr<AppsFlyerTrackerStrategy> strategy_;
};

TEST_F(UATrackerTest, IsValidVIDAcceptsOnlyTheVidRanges) {
  const struct {
    const char* vid;
    // The rows sit on the edges of two ranges: 20000000000 to 49999999999 and 70000000000 to
    // 99999999999999 are accepted at both ends, while 50000000000 and 100000000000000 fall just
    // outside. A minus sign or letters refuse the value.
    bool valid;
  } cases[] = {{"12345", false},           {"20000000000", true},   {"49999999999", true},
               {"50000000000", false},     {"70000000000", true},   {"99999999999999", true},
               {"100000000000000", false}, {"-20000000000", false}, {"abc", false}};
  for (const auto& c : cases)
    EXPECT_EQ(SessionStartSettings::IsValidVID(std::string(c.vid)), c.valid) << c.vid;
  // Five of the nine rows are refused, but this message is written for just one of them.
  EXPECT_EQ(CountLogs("Invalid VID."), 1u);
  const SessionStartSettings refused(std::string("12345"), std::string("5011"), TrackerEnvironment::Sandbox,
                                     std::string("1043"));
  EXPECT_FALSE(refused.VID.has_value());
  // A refused VID leaves the game id unset as well, although the id passed in is the one used
  // elsewhere.
  EXPECT_FALSE(refused.GameID.has_value());
}

TEST_F(UATrackerTest, EnableBeforeTheSessionWaitsForIt) {
  auto tracker = MakeTracker(nullptr, nullptr);
  // Enable is remembered, not lost: it logs that the session is missing, and the later
  // StartTrackingSession completes the start.
  tracker->Enable();
  EXPECT_EQ(CountLogs("UATracker.Start : tracking session is not started yet."), 1u);
  EXPECT_FALSE(wrapper_->TestAppsFlyerStarted);

  tracker->StartTrackingSession();
  EXPECT_TRUE(wrapper_->TestAppsFlyerStarted);
  EXPECT_EQ(wrapper_->AppsFlyerEvents.front(), "af_dau");
  // A repeated Enable on a started tracker does nothing but log.
  tracker->Enable();
  EXPECT_EQ(CountLogs("Tracking is already started."), 1u);
}

TEST_F(UATrackerTest, SessionWithoutEnableWaitsAndDisableKeepsWaiting) {
  auto tracker = MakeTracker(nullptr, nullptr);
  tracker->StartTrackingSession();
  tracker->Disable();
  tracker->StartTrackingSession();
  // Two session calls, two log lines: neither finds the tracker enabled, and the Disable between
  // them adds none.
  EXPECT_EQ(CountLogs("UATracker.Start : Tracking is not enabled yet."), 2u);
  EXPECT_FALSE(tracker->Started());
}

TEST_F(UATrackerTest, FailingToggleIsTriedFourTimesWithDoublingWaits) {
  auto adapter = std::make_shared<ScriptedToggleAdapter>();
  auto tracker = MakeTracker(adapter, Defaults());
  tracker->StartTrackingSession();
  tracker->Enable();
  // The first request goes out within Enable, before the clock moves.
  EXPECT_EQ(adapter->calls, 1);
  // The slot counts as taken during the waits between attempts too, not just while a request is
  // out.
  EXPECT_TRUE(UATracker::ToggleRequestRunning());

  const struct {
    milliseconds advance;
    // Each wait is approached in two steps: after 999 ms nothing has happened, and 1 ms later the
    // second request is out. The next waits are 2000 ms and 4000 ms. A further minute brings
    // nothing, since one request and three retries are the limit.
    int calls;
  } steps[] = {{milliseconds(999), 1},  {milliseconds(1), 2}, {milliseconds(1999), 2}, {milliseconds(1), 3},
               {milliseconds(3999), 3}, {milliseconds(1), 4}, {milliseconds(60000), 4}};
  for (const auto& step : steps) {
    clock_->AdvanceBy(step.advance);
    EXPECT_EQ(adapter->calls, step.calls);
  }
  EXPECT_EQ(CountLogs("UATracker.RequestMMPToggleConfigAsync: Failed, will retry in 1 seconds.  Error: "),
            1u);
  EXPECT_EQ(CountLogs("will retry in 2 seconds."), 1u);
  EXPECT_EQ(CountLogs("will retry in 4 seconds."), 1u);
  EXPECT_EQ(CountLogs("UATracker.RequestMMPToggleConfigAsync: retrying number 3 with delay time of 4"), 1u);
  // Written once, after the last attempt, and not for each failure.
  EXPECT_EQ(CountLogs("UATracker RequestMMPToggleConfig failed, result="), 1u);
  // Every partner on by default: the strategy starts.
  EXPECT_FALSE(UATracker::ToggleRequestRunning());
  EXPECT_TRUE(wrapper_->TestAppsFlyerStarted);
  // With neither an answer nor a cached one the strategy is kept.
  ASSERT_EQ(tracker->Strategies().size(), 1u);
}

TEST_F(UATrackerTest, BackOffIsBoundedByTheLongestWait) {
  auto adapter = std::make_shared<ScriptedToggleAdapter>();
  UATrackerSettings::Builder builder;
  builder.MMPToggleConfigRetryInitialDelay = seconds(20);
  builder.MMPToggleConfigRetryIntervalMultiplier = 3;
  auto tracker = MakeTracker(adapter, builder.Build());
  tracker->StartTrackingSession();
  tracker->Enable();
  // The waits start at 20 s and triple: 20, then 60. The next would be 180 and is held at 60.
  for (const int wait : {20, 60, 60}) {
    clock_->AdvanceBy(seconds(wait) - milliseconds(1));
    // Read 1 ms before the wait ends. A retry that came early would already be counted here, and
    // one that came late would be missed below, so the check pins the exact moment.
    const int before = adapter->calls;
    clock_->AdvanceBy(milliseconds(1));
    EXPECT_EQ(adapter->calls, before + 1) << wait;
  }
  EXPECT_EQ(adapter->calls, 4);
}

TEST_F(UATrackerTest, ZeroRetriesFallBackAtOnce) {
  auto adapter = std::make_shared<ScriptedToggleAdapter>();
  // Plain settings without the builder allow no retry, so the first failure settles the matter and
  // the partner starts without the clock moving.
  auto tracker = MakeTracker(adapter, std::make_shared<UATrackerSettings>());
  tracker->StartTrackingSession();
  tracker->Enable();
  EXPECT_EQ(adapter->calls, 1);
  EXPECT_EQ(CountLogs("will retry"), 0u);
  EXPECT_TRUE(wrapper_->TestAppsFlyerStarted);
}

TEST_F(UATrackerTest, CachedToggleDecidesAfterAFailure) {
  // The stored text is used when the request fails. Only "false" in any case under the partner's
  // own key removes the partner. A JSON array, though it holds the same two words, and text that
  // is no JSON count as having no configuration, so the partner stays.
  const struct {
    const char* cached;
    bool kept;
  } cases[] = {{R"({"appsflyer_enabled":"False"})", false},
               {R"({"appsflyer_enabled":"false","adjust_enabled":"True"})", false},
               {R"({"appsflyer_enabled":"0"})", true},
               {R"({"adjust_enabled":"False"})", true},
               {R"(["appsflyer_enabled","False"])", true},
               {"not json", true}};
  for (const auto& c : cases) {
    // All cases use the same preferences, so each one overwrites the previous text before its
    // tracker starts.
    prefs_->SetString(UATracker::PREFS_MMP_TOGGLE_CONFIG, c.cached);
    auto tracker =
        MakeTracker(std::make_shared<ScriptedToggleAdapter>(), std::make_shared<UATrackerSettings>());
    tracker->StartTrackingSession();
    tracker->Enable();
    // Removal shows twice: the strategy leaves the list, and its wrapper is never started.
    EXPECT_EQ(tracker->Strategies().size(), c.kept ? 1u : 0u) << c.cached;
    EXPECT_EQ(wrapper_->TestAppsFlyerStarted, c.kept) << c.cached;
    // Without a partner every event counts as taken.
    EXPECT_TRUE(tracker->OnFTUECompleted()) << c.cached;
    // Ends this case's tracker before the next one is built on the same preferences.
    tracker->Dispose();
  }
}

TEST_F(UATrackerTest, NoCacheKeepsThePartnerAndSaysSo) {
  auto tracker =
      MakeTracker(std::make_shared<ScriptedToggleAdapter>(), std::make_shared<UATrackerSettings>());
  tracker->StartTrackingSession();
  tracker->Enable();
  EXPECT_EQ(CountLogs("UATracker preferences does not have cached value. Use default MMP Toggle Config."),
            1u);
  EXPECT_EQ(tracker->Strategies().size(), 1u);
}

TEST_F(UATrackerTest, SuccessfulToggleIsCachedAndPrunes) {
  auto adapter = std::make_shared<ScriptedToggleAdapter>();
  adapter->script = {MMPToggleConfigResult(MMPToggleConfig{{"appsflyer_enabled", "FALSE"}})};
  auto tracker = MakeTracker(adapter, Defaults());
  tracker->StartTrackingSession();
  tracker->Enable();
  // Stored with the spelling it arrived in; case is ignored when the value is read, not when it is
  // written.
  EXPECT_EQ(prefs_->GetString(UATracker::PREFS_MMP_TOGGLE_CONFIG), R"({"appsflyer_enabled":"FALSE"})");
  EXPECT_TRUE(tracker->Strategies().empty());
  EXPECT_FALSE(wrapper_->TestAppsFlyerStarted);
  // The fixture still holds the strategy after the tracker has dropped it, which shows that it was
  // disabled as well as removed.
  EXPECT_FALSE(strategy_->Enabled());
}

TEST_F(UATrackerTest, GameUpdateIsReportedOnceForANewVersion) {
  {
    // This run finds no stored version, so it saves 1043 without reporting an update.
    auto first = MakeTracker(nullptr, nullptr);
    first->StartTrackingSession(SessionStartSettings::Builder(std::string("30000000000"), std::string("5011"),
                                                              TrackerEnvironment::Sandbox,
                                                              std::string("1043"))
                                    .Build());
    first->Enable();
    EXPECT_EQ(prefs_->GetString(UATracker::BundleVersionKey), "1043");
    EXPECT_EQ(std::count(wrapper_->AppsFlyerEvents.begin(), wrapper_->AppsFlyerEvents.end(), "af_update"), 0);
  }
  const struct {
    const char* version;
    // The first run compares 1044 with the stored 1043, reports one update and stores 1044. The
    // second finds its own version stored and reports none. Every run has a new wrapper, so the
    // counts do not add up.
    int updates;
  } runs[] = {{"1044", 1}, {"1044", 0}};
  for (const auto& run : runs) {
    auto tracker = MakeTracker(nullptr, nullptr);
    tracker->StartTrackingSession(
        SessionStartSettings::Builder(std::string("30000000000"), std::string("5011"),
                                      TrackerEnvironment::Sandbox, std::string(run.version))
            .Build());
    tracker->Enable();
    EXPECT_EQ(std::count(wrapper_->AppsFlyerEvents.begin(), wrapper_->AppsFlyerEvents.end(), "af_update"),
              run.updates);
    EXPECT_EQ(prefs_->GetString(UATracker::BundleVersionKey), run.version);
  }
  EXPECT_EQ(CountLogs("Game updated to new version: 1044."), 1u);
  // Written by the last run alone: the very first run, with nothing to compare, does not log it.
  EXPECT_EQ(CountLogs("Game has not updated."), 1u);
}

TEST_F(UATrackerTest, ATrackerThatFoundTheSlotBusyStartsWhenTheRequestEnds) {
  auto adapter = std::make_shared<ScriptedToggleAdapter>();
  // Set before Enable, so the first request stays open and keeps the slot taken.
  adapter->hold = true;
  adapter->script = {MMPToggleConfigResult(MMPToggleConfig{{"appsflyer_enabled", "True"}})};
  auto first = MakeTracker(adapter, Defaults());
  // The next MakeTracker replaces wrapper_, so the first one is kept here.
  auto firstWrapper = wrapper_;
  auto second = MakeTracker(adapter, Defaults());
  first->StartTrackingSession();
  first->Enable();
  second->StartTrackingSession();
  second->Enable();
  // Two trackers, one request: the slot is static and shared by both.
  EXPECT_EQ(adapter->calls, 1);
  EXPECT_EQ(CountLogs("mmpToggleConfigRequestTask is not null. Will not start a new task"), 1u);
  EXPECT_FALSE(wrapper_->TestAppsFlyerStarted);

  // One answer ends the request and starts both trackers, the waiting one without a request of its
  // own.
  adapter->Release();
  EXPECT_TRUE(firstWrapper->TestAppsFlyerStarted);
  EXPECT_TRUE(wrapper_->TestAppsFlyerStarted);
  // The slot has to be free again, or later trackers would wait for a request that no longer
  // exists.
  EXPECT_FALSE(UATracker::ToggleRequestRunning());
}

TEST_F(UATrackerTest, RefusalsAndDisposal) {
  auto tracker = MakeTracker(nullptr, nullptr);
  tracker->StartTrackingSession();
  tracker->Enable();
  const TransactionInfo info(std::string("t1"), std::string("r"), std::nullopt);
  // A missing signature becomes an empty string.
  EXPECT_EQ(info.ReceiptSignature, std::string());
  // A purchase needs a price other than zero and a currency; the count below shows that neither
  // refused call got as far as the partner.
  EXPECT_FALSE(tracker->TrackPurchase(std::string("USD"), 0.0, info));
  EXPECT_FALSE(tracker->TrackPurchase(std::string(""), 4.99, info));
  EXPECT_FALSE(tracker->TrackCustomEvent(std::string(""), std::nullopt));
  EXPECT_EQ(CountLogs("TrackCustomEvent call failed. Please provide a valid event name."), 1u);
  EXPECT_EQ(std::count(wrapper_->AppsFlyerEvents.begin(), wrapper_->AppsFlyerEvents.end(), "af_purchase"), 0);

  tracker->Dispose();
  // False after Dispose, in contrast to a live tracker without partners, which answers true.
  EXPECT_FALSE(tracker->OnFTUECompleted());
  EXPECT_FALSE(tracker->TrackLogin());
  EXPECT_FALSE(tracker->OnApplicationResumed());
  // The strategy is disposed of along with its tracker: it no longer knows even a built-in event.
  EXPECT_FALSE(strategy_->HasCustomEventDefinition(std::string("Login")));
  // Disposing twice has to be harmless.
  tracker->Dispose();
}

TEST_F(UATrackerTest, StartedEventsAreRelayedWhileNotDisposed) {
  auto tracker = MakeTracker(nullptr, nullptr);
  int relayed = 0;
  (void)tracker->UATrackEventStarted().Subscribe([&](const void*, const UATrackEventInfo& info) {
    ++relayed;
    // The usual GUID text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(info.guid.size(), 36u);
  });
  tracker->StartTrackingSession();
  tracker->Enable();
  // How many events the start sends is not fixed here, so the count is taken as a base and
  // TrackLogin has to add exactly one.
  const int atStart = relayed;
  EXPECT_GT(atStart, 0);
  EXPECT_TRUE(tracker->TrackLogin());
  EXPECT_EQ(relayed, atStart + 1);
  // The same arguments still give two different ids, because each event info gets its own.
  EXPECT_NE(UATrackEventInfo(std::string("a"), std::nullopt, std::nullopt, true).guid,
            UATrackEventInfo(std::string("a"), std::nullopt, std::nullopt, true).guid);
}

// The static facade holds one tracker at a time; without one every call answers false (those that
// log say why), and a second Initialize keeps the first tracker.
TEST_F(AcquisitionTest, TheStaticTrackerRefusesCallsWithoutATrackerAndASecondInitialize) {
  // The tracker is static and would survive into the next test. A failed ASSERT returns early, and
  // this destructor runs even then. It asks IsInitialized first because the test's last lines
  // normally have torn the tracker down already.
  struct TornDown {
    ~TornDown() {
      if (Tracker::IsInitialized()) Tracker::TearDown();
    }
  } tornDown;
  ASSERT_FALSE(Tracker::IsInitialized());
  EXPECT_FALSE(Tracker::TearDown());
  EXPECT_FALSE(Tracker::OnApplicationPaused());
  EXPECT_FALSE(Tracker::OnApplicationResumed());
  for (const char* call :
       {"before calling TearDown.", "before OnApplicationPaused.", "before OnApplicationResumed."}) {
    SCOPED_TRACE(call);
    // The three messages differ only in their ending, so the full text is counted and each has to
    // appear once.
    EXPECT_EQ(
        CountLogs(std::string("Tracker not initialized. Please call Tracker.Initialize method ") + call), 1u);
  }
  EXPECT_FALSE(Tracker::OnFTUECompleted());
  EXPECT_FALSE(Tracker::OnRegistration(Snid::Facebook));
  EXPECT_FALSE(Tracker::OnRegistration(RegistrationMethod::Email));
  // Two registrations were refused above, but just one of them writes this line.
  EXPECT_EQ(CountLogs("OnRegistration call failed."), 1u);
  EXPECT_FALSE(Tracker::OnLeveledUp(3));
  EXPECT_FALSE(Tracker::OnGameUpdated());
  EXPECT_FALSE(Tracker::OnTutorialCompleted(std::string("intro")));
  EXPECT_FALSE(Tracker::TrackPurchase(std::string("USD"), 4.99));
  EXPECT_FALSE(Tracker::TrackPurchase(std::string("t1")));
  EXPECT_FALSE(Tracker::TrackCustomEvent(std::string("Login"), std::nullopt));
  EXPECT_FALSE(Tracker::HasEventDefinition(std::string("Login")));
  Tracker::Enable();  // nothing to reach
  Tracker::Disable();
  EXPECT_EQ(Tracker::Current(), nullptr);

  const InitializationOptions options(std::string("30000000000"), std::string("5011"),
                                      TrackerEnvironment::Sandbox, std::string("1043"), prefs_);
  ASSERT_TRUE(Tracker::Initialize(options));
  // Kept to show below that the refused calls left the very same object in place.
  const auto first = Tracker::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(Tracker::Initialize(options));
  // Both forms of Initialize are refused, hence the two log lines.
  EXPECT_FALSE(Tracker::Initialize(options, StrategyArray{}));
  EXPECT_EQ(CountLogs("Tracker is already initialized. Please call Tracker.TearDown"), 2u);
  EXPECT_EQ(Tracker::Current(), first);

  // Refused whatever the tracker would say.
  EXPECT_FALSE(Tracker::TrackCustomEvent(std::string(""), std::nullopt));
  EXPECT_EQ(CountLogs("TrackCustomEvent call failed. Please provide a valid event name."), 1u);
  // Registration by name has to match a known network. An unknown name and an empty one are
  // refused with messages of their own, before an event is sent.
  EXPECT_FALSE(Tracker::OnRegistration(OptString(std::string("Pigeon"))));
  EXPECT_EQ(CountLogs("Pigeon is not a valid social network ID. Registration will not be tracked."), 1u);
  EXPECT_FALSE(Tracker::OnRegistration(OptString()));
  EXPECT_EQ(CountLogs("Conversion to Snid failed: SnId is null or empty."), 1u);

  EXPECT_TRUE(Tracker::TearDown());
  EXPECT_FALSE(Tracker::IsInitialized());
  // The first TearDown removed the tracker, so a second one has nothing to do and answers false.
  EXPECT_FALSE(Tracker::TearDown());
}

}  // namespace
}  // namespace kavrik::kit::acquisition::testing
