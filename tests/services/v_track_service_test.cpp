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
using kit::track::testing::SentRecord;

class NamedDevice final : public core::DeviceInfoBase {
 public:
  core::DeviceText DeviceUniqueIdentifier() override { return std::string("device-42"); }
};

std::string Member(const SentRecord& record, const std::string& key) {
  const auto* map = record.record.GetIf<core::JsonValue::Map>();
  const auto* value = map ? map->Find(key) : nullptr;
  if (!value) return "-";
  if (const auto* text = value->GetIf<std::string>()) return *text;
  return core::Json::Serialize(*value);
}

class VTrackServiceTest : public BatchedTrackTest {
 protected:
  void SetUp() override {
    BatchedTrackTest::SetUp();
    std::filesystem::create_directories(folder_.Path() / "prefs");
    platform::KeyValueStore::Open(folder_.Path() / "prefs");
    MakeService(false);
    SignIn();
    auto track = std::make_shared<kit::track::testing::ServiceOnlyTrackPackage>(service_);
    analytics_ = std::make_shared<kit::analytics::AnalyticsPackage>(
        kit::analytics::AnalyticsSettings::Builder("app-1", "2.0", device_).Build(), track,
        std::make_shared<core::EnginePreferences>(),
        std::make_shared<kit::track::testing::ClientOnlyServicesCommon>(client_), lifecycle_, device_);
    ASSERT_TRUE(analytics_->AnalyticsService()->OnAppStarted());
    adapter_ = std::make_unique<VTrackService>(track, analytics_, device_, pingBeat_);
  }
  void TearDown() override {
    adapter_.reset();
    analytics_.reset();
    platform::KeyValueStore::ResetInstance();
    BatchedTrackTest::TearDown();
  }

  void Send() {
    Count("marker");
    for (int interval = 0; interval < 5; ++interval) {
      Flush();
      if (RunUntil([&] { return !Records("counter", "marker").empty(); }, std::chrono::seconds(1))) return;
    }
    ADD_FAILURE() << "the marker never arrived\n" << AllLogs();
  }
  std::vector<SentRecord> Records(const std::string& member, const std::string& value) {
    std::vector<SentRecord> out;
    for (const auto& body : Bodies())
      for (auto& r : kit::track::testing::RecordsOf(body))
        if (Member(r, member) == value) out.push_back(std::move(r));
    return out;
  }
  std::string Dump() {
    std::string out;
    for (const auto& body : Bodies())
      for (const auto& r : kit::track::testing::RecordsOf(body)) out += core::Json::Serialize(r.record) + "\n";
    return out;
  }

  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<NamedDevice>();
  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle_ =
      std::make_shared<core::threading::ApplicationLifecycle>();
  std::shared_ptr<core::threading::ManualHeartBeat> pingBeat_ = std::make_shared<core::threading::ManualHeartBeat>();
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
  event.Family = std::nullopt;
  event.Genus = "g";
  adapter_->Track(event);
  Send();
  const auto counts = Records("counter", "lobby");
  ASSERT_EQ(counts.size(), 1u) << Dump();
  EXPECT_EQ(Member(counts[0], "value"), "0");
  EXPECT_EQ(Member(counts[0], "attribute"), "attr");
  EXPECT_EQ(Member(counts[0], "kingdom") + Member(counts[0], "phylum") + Member(counts[0], "class") +
                Member(counts[0], "family") + Member(counts[0], "genus"),
            "kpc-g");
}

TEST_F(VTrackServiceTest, OnlyAPositiveLevelReachesTheAnalyticsService) {
  adapter_->LogLevel(0);
  adapter_->LogLevel(-3);
  adapter_->LogLevel(7);
  Send();
  const auto levels = Records("vtrackEvent", "level");
  ASSERT_EQ(levels.size(), 1u) << Dump();
  EXPECT_EQ(Member(levels[0], "level"), "7");
  EXPECT_EQ(CountLogs("OnLevelUp"), 0u) << AllLogs();  // no refusal: "7" was a valid level
}

TEST_F(VTrackServiceTest, TheUserIsAssociatedWithThisDevice) {
  UserData user;
  user.UserId = 5001;
  user.Vid = 77;
  user.Snid = kit::Snid::Facebook;
  adapter_->LogAssociate(user);
  Send();
  const auto associations = Records("attribute", "snuid_device_mapping");
  ASSERT_EQ(associations.size(), 1u) << Dump();
  EXPECT_EQ(Member(associations[0], "value1"), "device-42");
  EXPECT_EQ(Member(associations[0], "value2"), std::to_string(static_cast<int>(kit::Snid::Facebook)));
  EXPECT_EQ(Member(associations[0], "value3"), "5001");
  EXPECT_EQ(Member(associations[0], "value4"), "device-42");
}

TEST_F(VTrackServiceTest, TermsOfServiceSendTheirViewAndAccept) {
  adapter_->LogTosShow();
  adapter_->LogTosAccept();
  Send();
  const auto events = Records("counter", "TOS");
  ASSERT_EQ(events.size(), 2u) << Dump();
  EXPECT_EQ(Member(events[0], "kingdom") + "," + Member(events[1], "kingdom"), "view,accept");
}

// Two logins in one run start one scheduler: the first tick pings, the next ping waits 300 s.
TEST_F(VTrackServiceTest, OneSchedulerPingsEveryFiveMinutesHoweverManyLogins) {
  adapter_->StartPingLog();
  pingBeat_->Pump();
  adapter_->StartPingLog();  // a second login
  pingBeat_->Pump();
  Advance(std::chrono::seconds(299));
  pingBeat_->Pump();
  Send();
  auto pings = Records("counter", "ping");
  ASSERT_EQ(pings.size(), 1u) << Dump();
  EXPECT_EQ(Member(pings[0], "phylum"), "device-42");
  EXPECT_EQ(Member(pings[0], "family"), *analytics_->AnalyticsService()->SessionId());
  EXPECT_EQ(Member(pings[0], "value"), "1");
  Advance(std::chrono::seconds(300));
  pingBeat_->Pump();
  pingBeat_->Pump();
  Send();
  EXPECT_EQ(Records("counter", "ping").size(), 2u) << Dump();
}

}  // namespace
}  // namespace kavrik::services::tracking
