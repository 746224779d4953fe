/*
 * Checks how experiment assignments are fetched, applied to the experiment objects and reported as
 * tracking events. The fixture builds a manager over in-memory preferences and a recording
 * tracker, and gives it either the web service, answered by the fixture's prepared reply, or a
 * hand-driven service whose task the test completes itself. With the web service the engine and
 * dispatcher have to be pumped until the manager is ready; with the manual one the outcome shows
 * as soon as the task is completed. The last three tests hand assignments straight to single
 * experiments, with no manager involved.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/provider_environment.h"
#include "app/startup/provider_settings.h"
#include "core/json/json.h"
#include "core/storage/in_memory_preferences.h"
#include "kit/vexp/vexp_package.h"
#include "platform/tasks/task_completion_source.h"
#include "services/experiments/vexp_experiment_manager.h"
#include "services/tracking/game_data_service.h"
#include "services/tracking/kavrik_event_tracker.h"
#include "services/tracking/user_data_service.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::services::experiments {
namespace {

using app::experiments::GameFunnelType;
using kit::vexp::AssignmentsResult;
using kit::vexp::VexpAssignmentResult;
using kit::vexp::VexpEnvironment;
using Status = ExperimentDetails::PlayerCCPAStatus;

// Keeps every event the game's tracker sends.
class RecordingTrack final : public tracking::ITrackService {
 public:
  void StartPingLog() override {}
  // Events are copied in the order they arrive. The other calls are dropped, so pings and device
  // or level logs can't disturb a test that counts events.
  void Track(const app::tracking::AnalyticsEvent& e) override { events.push_back(e); }
  void TrackDevice(const std::string&, const std::string&, const app::tracking::AnalyticsEvent&) override {}
  void LogAssociate(const tracking::UserData&) override {}
  void LogLevel(std::int32_t) override {}
  void LogTosShow() override {}
  void LogTosAccept() override {}
  std::vector<app::tracking::AnalyticsEvent> events;
};

// Puts the real event tracker on top of the recording one, so tests see events with their final
// Counter, Kingdom, Phylum and Class. One user service fills all three roles that the game data
// service asks for, which keeps both on the same user record.
std::shared_ptr<app::tracking::IEventTracker> MakeTracker(const std::shared_ptr<RecordingTrack>& track) {
  auto user = std::make_shared<tracking::UserDataService>();
  auto game = std::make_shared<tracking::GameDataService>(user, user, user);
  return std::make_shared<tracking::KavrikEventTracker>(track, user, game, nullptr);
}

// Managers made within one test share the preferences, the track and the tracker, so stored
// choices and recorded events add up across them.
class ExperimentManagerTest : public kit::testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    preferences_ = std::make_shared<core::InMemoryPreferences>();
    track_ = std::make_shared<RecordingTrack>();
    tracker_ = MakeTracker(track_);
  }

  std::shared_ptr<VexpExperimentManager> MakeManager(std::shared_ptr<kit::vexp::VexpServiceBase> service) {
    VexpExperimentManager::Options options;
    // The test web environment, through the provider's table.
    options.environment = [] {
      // The Test row of this table decides the environment named in the request body, which the
      // first test expects to read "Staging".
      return app::ProviderEnvironmentTable::Of(app::ProviderEnvironment::Test,
                                               app::ProviderSettings::Defaults())
          .VexpEnvironment;
    };
    options.preferences = preferences_;
    // The lambda keeps a raw pointer to the fixture, so a manager must not outlive it. The tests
    // hold their managers as locals.
    options.eventTracker = [this] { return tracker_; };
    return std::make_shared<VexpExperimentManager>(
        std::make_shared<kit::vexp::VexpContainerPackage>(std::move(service)), std::move(options));
  }
  std::shared_ptr<VexpExperimentManager> MakeLoopbackManager() {
    return MakeManager(std::make_shared<kit::vexp::VexpService>(client_));
  }
  // Starts a fetch and pumps until the manager reports ready, for at most ten seconds of real
  // time. The loop has to run the engine and the queue itself, because the calling thread is busy
  // here and the answer arrives asynchronously.
  void FetchAndWait(VexpExperimentManager& manager) {
    manager.FetchExperiments();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!manager.ExperimentsReady() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper returns from the helper alone. After a timeout the calling
    // test still goes on to its own checks, so later failures may just follow from this one.
    ASSERT_TRUE(manager.ExperimentsReady());
  }

  std::shared_ptr<core::InMemoryPreferences> preferences_;
  std::shared_ptr<RecordingTrack> track_;
  std::shared_ptr<app::tracking::IEventTracker> tracker_;
};

TEST_F(ExperimentManagerTest, AsksTheServiceForTheActiveExperimentsAndAppliesTheAnswer) {
  // Each entry exercises another kind of reading: a variant name for the CCPA status, a variant
  // the funnel doesn't single out, and a variable for the game config.
  reply_.SetBody(R"({"assignments":{"ccpa_all_games":{"variant":"holdout"},
    "ftue_funnel_experiment":{"variant":"VariantA"},
    "kavrik_game_config":{"variant":"on","variables":{"pp_update_notice":"TRUE"}}}})");
  const auto manager = MakeLoopbackManager();
  FetchAndWait(*manager);

  const auto request = LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/vexp/v1/apps/app-1/assignments");
  // Compared as exact text, so the order of the names and keys counts too. Changing the set of
  // active experiments means changing this string. Attributes go out as an empty object rather
  // than being left out.
  EXPECT_EQ(
      request.body,
      R"({"experiments":["ccpa_all_games","ftue_funnel_experiment","kavrik_game_config"],"attributes":{},)"
      R"("environment":"Staging","include_gamewide_experiments":true})");

  // "holdout" gives no opt-out, and 0 is written for it. Reading with a default of -1 tells a
  // stored 0 from nothing stored.
  EXPECT_EQ(manager->CcpaExperiment().PlayerCCPAStatus(), Status::None);
  EXPECT_FALSE(manager->CcpaExperiment().ShouldOptOut());
  EXPECT_EQ(preferences_->GetInt("CcpaOptOut", -1), 0);
  // Three assignments arrive but a single event goes out, the one for CCPA. Its Phylum is the
  // status as a number and its Class the status by name, so None shows up as "3" and "None".
  ASSERT_EQ(track_->events.size(), 1u);
  EXPECT_EQ(track_->events[0].Counter, "ab_tag");
  EXPECT_EQ(track_->events[0].Kingdom, "ccpa_all_games");
  EXPECT_EQ(track_->events[0].Phylum, "3");
  EXPECT_EQ(track_->events[0].Class, "None");
  // "VariantA" was assigned, yet the funnel answers VariantC, its fallback for names it doesn't
  // match.
  EXPECT_EQ(manager->FtueFunnelExperiment().FunnelType(), GameFunnelType::VariantC);
  EXPECT_TRUE(manager->GameConfigExperiment().IsPolicyUpdateNoticeAvailable());
  // The age gate is neither asked for nor answered above, so this is its value without an
  // assignment.
  EXPECT_FALSE(manager->RegionalAgeGateExperiment().RequiresAgeVerification());
  EXPECT_NE(AllLogs().find("[Vexp] Experiment Results:\nccpa_all_games: holdout\n"), std::string::npos);
}

TEST_F(ExperimentManagerTest, AFailedQueryStillMakesTheExperimentsReadyWithTheirDefaults) {
  // Two ways to fail: an error status with well-formed JSON, and a success status whose body can't
  // be parsed. Both must end in the same state, ready with defaults and without a stored
  // assignment.
  const std::vector<tests::TestReply> failures = {
      {500, R"({"error":"down"})", {}, std::chrono::milliseconds(0), false},
      {200, "not json", {}, std::chrono::milliseconds(0), false},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.body);
    reply_ = failure;
    const auto manager = MakeLoopbackManager();
    FetchAndWait(*manager);
    EXPECT_EQ(manager->FtueFunnelExperiment().FunnelType(), GameFunnelType::VariantC);
    EXPECT_FALSE(manager->GameConfigExperiment().IsPolicyUpdateNoticeAvailable());
    EXPECT_FALSE(manager->GetAssignment("ccpa_all_games"));
    EXPECT_NE(AllLogs().find("[Vexp] Query Failed with Error:"), std::string::npos);
  }
  // Read after both rounds: a failed query must not report an experiment tag.
  EXPECT_TRUE(track_->events.empty());
}

// A service whose answers the test gives by hand.
class ManualVexpService final : public kit::vexp::VexpServiceBase {
 public:
  // Every call that doesn't throw replaces the pending source, so a test can complete just the
  // latest fetch. The counter goes up before the throw, which means failed calls are counted as
  // well.
  platform::Task<AssignmentsResult> Assignments(const std::vector<std::string>&,
                                                const std::optional<std::map<std::string, std::string>>&,
                                                const std::optional<kit::Vid>&, VexpEnvironment, bool,
                                                const std::optional<std::string>&) override {
    ++calls;
    // Leaves the call itself, before a task exists. That is a different path from a task that ends
    // with an exception, and the manager has to handle both.
    if (throws) throw std::runtime_error("no route");
    pending = platform::TaskCompletionSource<AssignmentsResult>();
    return pending.Task();
  }
  int calls = 0;
  bool throws = false;
  platform::TaskCompletionSource<AssignmentsResult> pending;
};

TEST_F(ExperimentManagerTest, FetchesNeverOverlapAndAFaultedOrThrowingFetchStillEndsReady) {
  auto service = std::make_shared<ManualVexpService>();
  auto manager = MakeManager(service);
  manager->FetchExperiments();
  // The first fetch is still pending, so this one is ignored and the count stays at 1.
  manager->FetchExperiments();
  EXPECT_EQ(service->calls, 1);
  EXPECT_FALSE(manager->ExperimentsReady());
  // No pumping follows: the manager's reaction runs while the task is being completed, so the next
  // lines can check it at once.
  service->pending.TrySetException(std::make_exception_ptr(std::runtime_error("socket closed")));
  EXPECT_TRUE(manager->ExperimentsReady());
  EXPECT_FALSE(manager->IsFetching());

  // The fault ended the first fetch, so a new one is let through and its answer is applied as
  // usual.
  manager->FetchExperiments();
  EXPECT_EQ(service->calls, 2);
  service->pending.TrySetResult(AssignmentsResult::Success(
      {{"ftue_funnel_experiment", VexpAssignmentResult::Success("ftue_funnel_experiment", "VariantB")}}));
  EXPECT_EQ(manager->FtueFunnelExperiment().FunnelType(), GameFunnelType::VariantB);

  auto throwing = std::make_shared<ManualVexpService>();
  throwing->throws = true;
  manager = MakeManager(throwing);
  manager->FetchExperiments();
  EXPECT_TRUE(manager->ExperimentsReady());
  EXPECT_FALSE(manager->IsFetching());
}

// The trigger is armed by SetCCPATrigger and spent by the next resume. A resume before arming
// fetches nothing, and a pause leaves the trigger armed.
TEST_F(ExperimentManagerTest, TheCcpaTriggerFetchesOnceOnTheNextResume) {
  auto service = std::make_shared<ManualVexpService>();
  const auto manager = MakeManager(service);
  manager->OnAppPause(false);
  EXPECT_EQ(service->calls, 0);
  manager->SetCCPATrigger();
  manager->OnAppPause(true);
  EXPECT_EQ(service->calls, 0);
  manager->OnAppPause(false);
  EXPECT_EQ(service->calls, 1);
  // The fetch has to finish before the next resume. Otherwise the rule against overlapping fetches
  // would also keep the count at 1, and the check wouldn't show that the trigger was spent.
  service->pending.TrySetResult(AssignmentsResult::Success({}));
  manager->OnAppPause(false);
  EXPECT_EQ(service->calls, 1);
}

TEST(ExperimentsTest, EachExperimentReadsItsAssignment) {
  FtueFunnelExperiment funnel;
  // Matching is case-sensitive: "variantb" falls back to VariantC. An empty variant counts as
  // VariantB.
  for (const auto& [variant, expected] :
       std::vector<std::pair<std::string, GameFunnelType>>{{"VariantB", GameFunnelType::VariantB},
                                                           {"", GameFunnelType::VariantB},
                                                           {"variantb", GameFunnelType::VariantC},
                                                           {"VariantC", GameFunnelType::VariantC}}) {
    SCOPED_TRACE(variant);
    funnel.Update(VexpAssignmentResult::Success("ftue_funnel_experiment", variant));
    EXPECT_EQ(funnel.FunnelType(), expected);
  }
  GameConfigExperiment config;
  // The value is text: "TRUE" and "yes" turn the notice on, while "1" doesn't count as true.
  for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{
           {"TRUE", true}, {"yes", true}, {"False", false}, {"1", false}}) {
    SCOPED_TRACE(value);
    config.Update(VexpAssignmentResult::Success("kavrik_game_config", "v", {{"pp_update_notice", value}}));
    EXPECT_EQ(config.IsPolicyUpdateNoticeAvailable(), expected);
  }
  config.Update(VexpAssignmentResult::Error("kavrik_game_config", "gone"));
  EXPECT_FALSE(config.IsPolicyUpdateNoticeAvailable());
}

TEST(ExperimentsTest, TheCcpaStatusFollowsItsLabelsAndAnUnknownVariantKeepsIt) {
  auto preferences = std::make_shared<core::InMemoryPreferences>();
  preferences->SetInt("CcpaOptOut", 1);
  auto track = std::make_shared<RecordingTrack>();
  CcpaExperiment ccpa(preferences, [tracker = MakeTracker(track)] { return tracker; });
  EXPECT_TRUE(ccpa.ShouldOptOut()) << "the stored choice holds before any assignment";
  struct Case {
    std::string variant;
    Status status;
    int stored;
  };
  // The order of the rows matters, since one object runs through them all. "surprise" has to
  // follow "OptedOut" to show that an unknown variant keeps the status and the stored 1.
  for (const Case& c : {Case{"OptedOut", Status::OptedOut, 1}, Case{"surprise", Status::OptedOut, 1},
                        Case{"InCaNoStatus", Status::OptedIn, 0}, Case{"control", Status::None, 0}}) {
    SCOPED_TRACE(c.variant);
    ccpa.Update(VexpAssignmentResult::Success("ccpa_all_games", c.variant));
    EXPECT_EQ(ccpa.PlayerCCPAStatus(), c.status);
    EXPECT_EQ(preferences->GetInt("CcpaOptOut", -1), c.stored);
    EXPECT_EQ(track->events.back().Phylum, std::to_string(static_cast<int>(c.status)));
  }
  // Four updates, four events: the unknown variant is reported too, with the status that was kept.
  EXPECT_EQ(track->events.size(), 4u);
}

TEST(ExperimentsTest, TheGdprAdConsentOptOutStartsOnFollowsShowDialogAndIsStored) {
  auto preferences = std::make_shared<core::InMemoryPreferences>();
  std::string country;
  // The country is read when the attributes are asked for, so the later change to "DE" shows up
  // without a new object. While it is empty, no attribute is given.
  GdprAdConsentExperiment consent(preferences, [&country] { return country; });
  EXPECT_EQ(consent.ExperimentName(), "allgames_ad_consent");
  EXPECT_TRUE(consent.ShouldOptOut()) << "with no stored choice the player starts opted out";
  EXPECT_EQ(consent.Attributes(), ExperimentAttributes{});
  country = "DE";
  EXPECT_EQ(consent.Attributes(), (ExperimentAttributes{{"request.custom.countryCode", "DE"}}));
  EXPECT_EQ(GdprAdConsentExperiment(nullptr, nullptr).Attributes(), ExperimentAttributes{});

  consent.Update(VexpAssignmentResult::Error("allgames_ad_consent", "gone"));
  EXPECT_TRUE(consent.ShouldOptOut());
  EXPECT_FALSE(preferences->HasKey("GdprAdConsentOptOut")) << "a failed assignment stores nothing";

  struct Case {
    std::string name;
    std::map<std::string, std::string> variables;
    bool optOut;
  };
  // Each row that keeps the choice follows one that set it: "1" must leave the earlier false, and
  // the missing variable must leave the earlier true.
  for (const Case& c :
       {Case{"false", {{"showDialog", "False"}}, false},
        Case{"not a boolean keeps it", {{"showDialog", "1"}}, false},
        Case{"true", {{"showDialog", "TRUE"}}, true}, Case{"no variable keeps it", {}, true}}) {
    SCOPED_TRACE(c.name);
    consent.Update(VexpAssignmentResult::Success("allgames_ad_consent", "v", c.variables));
    EXPECT_EQ(consent.ShouldOptOut(), c.optOut);
    EXPECT_EQ(preferences->GetInt("GdprAdConsentOptOut", -1), c.optOut ? 1 : 0);
  }

  // The stored choice holds for the next start, before any assignment.
  for (const int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    preferences->SetInt("GdprAdConsentOptOut", stored);
    // A new object is built after each write, so its answer can come from the preferences alone.
    // The country source may be null.
    EXPECT_EQ(GdprAdConsentExperiment(preferences, nullptr).ShouldOptOut(), stored == 1);
  }
}

}  // namespace
}  // namespace kavrik::services::experiments
