// The device's identifiers at sign-in, through the real batched track service to a loopback
// collector: the two "unique_device_identifier" associations in their place among the facts sent at
// authentication, their limit flag and environment, and that no id ever reaches a log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logging/secret_masker.h"
#include "core/storage/engine_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "platform/engine/key_value_store.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::analytics {
namespace {

using track::testing::BatchedTrackTest;
using track::testing::ClientOnlyServicesCommon;
using track::testing::SentRecord;
using track::testing::ServiceOnlyTrackPackage;

class IdentifiedDevice final : public core::DeviceInfoBase {
 public:
  IdentifiedDevice(std::string androidId, std::string advertisingId, core::TriState adTracking)
      : androidId_(std::move(androidId)), advertisingId_(std::move(advertisingId)), adTracking_(adTracking) {}
  int GetClientId() override { return 13; }
  core::Platform Platform() override { return core::Platform::Android; }
  core::DeviceText AndroidId() override { return androidId_; }
  core::DeviceText GoogleAdvertisingId() override { return advertisingId_; }
  core::TriState IsAdTrackingEnabled() override { return adTracking_; }

 private:
  std::string androidId_;
  std::string advertisingId_;
  core::TriState adTracking_;
};

class AnalyticsDeviceIdsTest : public BatchedTrackTest {
 protected:
  void SetUp() override {
    BatchedTrackTest::SetUp();
    SetUpSignedInService();
  }
  void TearDown() override {
    package_.reset();
    platform::KeyValueStore::ResetInstance();
    core::logging::SecretMasker::ResetForTests();
    BatchedTrackTest::TearDown();
  }
  // A fresh analytics package over `device` that signs in once.
  void SignIn(const std::shared_ptr<IdentifiedDevice>& device, Environment environment) {
    package_.reset();
    platform::KeyValueStore::ResetInstance();
    AnalyticsSettings::Builder builder("app-1", "2.0", device);
    builder.Environment = environment;
    package_ = std::make_shared<AnalyticsPackage>(
        builder.Build(), std::make_shared<ServiceOnlyTrackPackage>(service_),
        std::make_shared<core::EnginePreferences>(), std::make_shared<ClientOnlyServicesCommon>(client_),
        lifecycle_, device);
    ASSERT_TRUE(package_->AnalyticsService()->OnAppStarted());
    ASSERT_TRUE(package_->AnalyticsService()->OnUserAuthenticated(Snid::Facebook));
    // Earlier sign-ins of the test left their markers: wait for this one's own association too.
    const std::string androidId = device->AndroidId().value_or("");
    SendBehindMarker([&] { return !RecordsWith("value1", androidId).empty(); });
  }
  // Every record sent so far, in the order the collector received them.
  std::vector<SentRecord> AllRecords() const {
    std::vector<SentRecord> all;
    for (const auto& body : Bodies())
      for (auto& r : track::testing::RecordsOf(body)) all.push_back(std::move(r));
    return all;
  }

  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle_ =
      std::make_shared<core::threading::ApplicationLifecycle>();
  std::shared_ptr<AnalyticsPackage> package_;
};

TEST_F(AnalyticsDeviceIdsTest, BothIdentifiersGoBetweenTheNotificationCountAndTheScreenDetails) {
  SignIn(std::make_shared<IdentifiedDevice>("android-7f3a", "aid-0c91", core::TriState::True),
         Environment::Sandbox);
  std::vector<std::string> order;
  for (const auto& r : AllRecords()) {
    if (r.Member("counter") == "notification") order.push_back("notification");
    if (r.Member("attribute") == "unique_device_identifier") order.push_back(r.Member("value1"));
    if (r.Member("attribute") == "screen_details") order.push_back("screen_details");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"notification", "android-7f3a", "aid-0c91", "screen_details"}))
      << DumpRecords();
  const auto ids = RecordsWith("attribute", "unique_device_identifier");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].Taxonomy(), "false|6.0.1|Sandbox|Android_id|Client");
  EXPECT_EQ(ids[1].Taxonomy(), "false|6.0.1|Sandbox|Google_aid|Client");
  for (const char* id : {"android-7f3a", "aid-0c91"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CountLogs(id), 0u) << AllLogs();
  }
  // The ids are masked wherever they would be logged; the placeholder of an unknown id is not.
  EXPECT_EQ(core::logging::SecretMasker::Mask("android-7f3a Unknown"), "*** Unknown");
}

TEST_F(AnalyticsDeviceIdsTest, ADeviceWithoutIdsSendsItsPlaceholdersAndMasksNoOrdinaryWord) {
  SignIn(std::make_shared<IdentifiedDevice>("Unknown", "00000000-0000-0000-0000-000000000000",
                                            core::TriState::Unknown),
         Environment::Production);
  const auto ids = RecordsWith("attribute", "unique_device_identifier");
  ASSERT_EQ(ids.size(), 2u) << DumpRecords();
  EXPECT_EQ(ids[0].Taxonomy(), "unknown|6.0.1|Production|Android_id|Client");
  EXPECT_EQ(ids[1].Member("value1"), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(core::logging::SecretMasker::Mask("Unknown"), "Unknown");
}

TEST_F(AnalyticsDeviceIdsTest, TheLimitFlagIsTheOppositeOfAdTrackingAndTheEnvironmentIsNamed) {
  struct Case {
    const char* androidId;
    core::TriState adTracking;
    Environment environment;
    const char* limit;
    const char* environmentName;
  } cases[] = {
      {"android-case-a", core::TriState::False, Environment::Development, "true", "Development"},
      {"android-case-b", core::TriState::True, Environment::Production, "false", "Production"},
      {"android-case-c", core::TriState::Unknown, Environment::Sandbox, "unknown", "Sandbox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.androidId);
    SignIn(std::make_shared<IdentifiedDevice>(c.androidId, std::string("aid-") + c.androidId, c.adTracking),
           c.environment);
    const auto sent = RecordsWith("value1", c.androidId);
    ASSERT_EQ(sent.size(), 1u) << DumpRecords();
    EXPECT_EQ(sent[0].Taxonomy(),
              std::string(c.limit) + "|6.0.1|" + c.environmentName + "|Android_id|Client");
    EXPECT_EQ(CountLogs(c.androidId), 0u) << AllLogs();
  }
}

TEST_F(AnalyticsDeviceIdsTest, ANotificationScheduledWithNeitherNameNorFutureTimeReportsBothGuards) {
  SignIn(std::make_shared<IdentifiedDevice>("android-1", "aid-1", core::TriState::True),
         Environment::Development);
  const char* names =
      "OnLocalNotificationScheduled() has been called with an empty or null templateName or "
      "notificationId.";
  const char* time =
      "OnLocalNotificationScheduled() has been called with a deliveryTime not in the future or not UTC.";
  EXPECT_FALSE(package_->AnalyticsService()->OnLocalNotificationScheduled("", "", now_));
  EXPECT_EQ(CountLogs(names), 1u) << AllLogs();
  EXPECT_EQ(CountLogs(time), 1u) << AllLogs();
}

}  // namespace
}  // namespace kavrik::kit::analytics
