// The track adapter over the real batched track service and analytics service, sending to a
// loopback collector: event records as counts, level-ups through the analytics service, the
// device association, the terms-of-service events and the one ping scheduler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/storage/engine_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "core/threading/heart_beat.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "platform/engine/key_value_store.h"
#include "services/tracking/v_track_service.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::services::tracking {
namespace {

using kit::track::testing::BatchedTrackTest;

// Gives the device a fixed id that the tests can look for in the records: it appears as the phylum
// of a ping and as two values of the association.
class NamedDevice final : public core::DeviceInfoBase {
 public:
  core::DeviceText DeviceUniqueIdentifier() override { return std::string("device-42"); }
};

class VTrackServiceTest : public BatchedTrackTest {
 protected:
  // The order matters: the signed-in service_ must exist before the track package wraps it, and
  // the adapter needs both that package and the analytics package.
  void SetUp() override {
    BatchedTrackTest::SetUp();
    SetUpSignedInService();
    auto track = std::make_shared<kit::track::testing::ServiceOnlyTrackPackage>(service_);
    analytics_ = std::make_shared<kit::analytics::AnalyticsPackage>(
        kit::analytics::AnalyticsSettings::Builder("app-1", "2.0", device_).Build(), track,
        std::make_shared<core::EnginePreferences>(),
        std::make_shared<kit::track::testing::ClientOnlyServicesCommon>(client_), lifecycle_, device_);
    // A failed start ends SetUp here and the test body is skipped, so no test runs with a null
    // adapter_.
    ASSERT_TRUE(analytics_->AnalyticsService()->OnAppStarted());
    adapter_ = std::make_unique<VTrackService>(track, analytics_, device_, pingBeat_);
  }
  // The adapter goes before the analytics package it was built on. The key-value store is shared
  // by the process, so it is reset to keep saved values out of the next test.
  void TearDown() override {
    adapter_.reset();
    analytics_.reset();
    platform::KeyValueStore::ResetInstance();
    BatchedTrackTest::TearDown();
  }

  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<NamedDevice>();
  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle_ =
      std::make_shared<core::threading::ApplicationLifecycle>();
  // Beats only when a test calls Pump, so pings depend on the test's steps and not on real time.
  std::shared_ptr<core::threading::ManualHeartBeat> pingBeat_ =
      std::make_shared<core::threading::ManualHeartBeat>();
  std::shared_ptr<kit::analytics::AnalyticsPackage> analytics_;
  std::unique_ptr<VTrackService> adapter_;
};

TEST_F(VTrackServiceTest, AnEventBecomesOneCountWithItsValueEvenWhenZero) {
  app::tracking::AnalyticsEvent event;
  event.Counter = "lobby";
  event.Value = 0;
  event.Attribute = "attr";
  event.Kingdom = "k";
  event.Phylum = "p";
  event.Class = "c";
  // An unset family is not skipped: it shows as "-" in the joined text "kpc-g" below.
  event.Family = std::nullopt;
  event.Genus = "g";
  adapter_->Track(event);
  SendBehindMarker();
  const auto counts = RecordsWith("counter", "lobby");
  ASSERT_EQ(counts.size(), 1u) << DumpRecords();
  EXPECT_EQ(counts[0].Member("value"), "0");
  EXPECT_EQ(counts[0].Member("attribute"), "attr");
  EXPECT_EQ(counts[0].Member("kingdom") + counts[0].Member("phylum") + counts[0].Member("class") +
                counts[0].Member("family") + counts[0].Member("genus"),
            "kpc-g");
}

TEST_F(VTrackServiceTest, OnlyAPositiveLevelReachesTheAnalyticsService) {
  adapter_->LogLevel(0);
  adapter_->LogLevel(-3);
  adapter_->LogLevel(7);
  // A level takes the way through the analytics service, so the wait also asks for its record to
  // have arrived.
  SendBehindMarker([&] { return !RecordsWith("vtrackEvent", "level").empty(); });
  // One record from three calls: 0 and -3 are dropped in the adapter. The log check below supports
  // this, since the analytics service had nothing to refuse.
  const auto levels = RecordsWith("vtrackEvent", "level");
  ASSERT_EQ(levels.size(), 1u) << DumpRecords();
  EXPECT_EQ(levels[0].Member("level"), "7");
  EXPECT_EQ(CountLogs("OnLevelUp"), 0u) << AllLogs();  // no refusal: "7" was a valid level
}

TEST_F(VTrackServiceTest, TheUserIsAssociatedWithThisDevice) {
  UserData user;
  user.UserId = 5001;
  user.Vid = 77;
  user.Snid = net::rest::Snid::Facebook;
  adapter_->LogAssociate(user);
  SendBehindMarker();
  const auto associations = RecordsWith("attribute", "snuid_device_mapping");
  ASSERT_EQ(associations.size(), 1u) << DumpRecords();
  EXPECT_EQ(associations[0].Member("value1"), "device-42");
  // The user holds the web API's Snid while the record must carry the kit's number for the same
  // network, so the expected value is taken from the kit's enum.
  EXPECT_EQ(associations[0].Member("value2"), std::to_string(static_cast<int>(kit::Snid::Facebook)));
  EXPECT_EQ(associations[0].Member("value3"), "5001");
  EXPECT_EQ(associations[0].Member("value4"), "device-42");
}

TEST_F(VTrackServiceTest, TermsOfServiceSendTheirViewAndAccept) {
  adapter_->LogTosShow();
  adapter_->LogTosAccept();
  SendBehindMarker();
  const auto events = RecordsWith("counter", "TOS");
  ASSERT_EQ(events.size(), 2u) << DumpRecords();
  // The records are compared in the order sent, so the view must come before the accept.
  EXPECT_EQ(events[0].Member("kingdom") + "," + events[1].Member("kingdom"), "view,accept");
}

// Two logins in one run start one scheduler: the first tick pings, the next ping waits 300 s.
TEST_F(VTrackServiceTest, OneSchedulerPingsEveryFiveMinutesHoweverManyLogins) {
  adapter_->StartPingLog();
  pingBeat_->Pump();
  // The first ping has just gone out. A second scheduler would send its own on the next pump and
  // make the count below 2.
  adapter_->StartPingLog();  // a second login
  pingBeat_->Pump();
  // One second short of the interval, so this pump must stay silent.
  Advance(std::chrono::seconds(299));
  pingBeat_->Pump();
  SendBehindMarker();
  auto pings = RecordsWith("counter", "ping");
  ASSERT_EQ(pings.size(), 1u) << DumpRecords();
  EXPECT_EQ(pings[0].Member("phylum"), "device-42");
  EXPECT_EQ(pings[0].Member("family"), *analytics_->AnalyticsService()->SessionId());
  EXPECT_EQ(pings[0].Member("value"), "1");
  // The clock now stands at 599 s and the ping due at 300 s is overdue. The first pump sends it
  // once, and the second, at the same moment, sends nothing, which gives two pings in all.
  Advance(std::chrono::seconds(300));
  pingBeat_->Pump();
  pingBeat_->Pump();
  SendBehindMarker();
  EXPECT_EQ(RecordsWith("counter", "ping").size(), 2u) << DumpRecords();
}

}  // namespace
}  // namespace kavrik::services::tracking
