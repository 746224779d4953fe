/*
 * Checks how analytics settings are validated and how the shared state stamps its context onto
 * outgoing log builders. A builder takes an app id, a version and a device; Build() returns a
 * settings object or null, and SharedState combines that object with a track service, preferences
 * and the same device. Refusals surface through the static precondition callback, which the
 * fixture points at a list of strings, so the tests read both the return value and that list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/result/preconditions.h"
#include "core/storage/in_memory_preferences.h"
#include "kit/metrics/analytics/analytics_settings.h"
#include "kit/metrics/analytics/demographic.h"
#include "kit/metrics/analytics/log_service_base.h"
#include "kit/metrics/analytics/shared_state.h"
#include "tests/kit/kit_web_test.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::analytics {
namespace {

using ::testing::HasSubstr;

// The expectations further down repeat these fixed values: "es_ES" comes back as the demographic's
// locale, 512.0 as the memory usage and 4096.0 as the device memory.
class SpanishDevice final : public core::DeviceInfoBase {
 public:
  core::DeviceText LocaleCode() override { return "es_ES"; }
  core::DeviceText DeviceModel() override { return "Pixel"; }
  core::ClientId ClientId() override { return core::ClientId::AndroidPhone; }
  double DeviceMemoryMB() override { return 4096.0; }
  double CurrentMemoryMB() override { return 512.0; }
  core::DeviceText CarrierName() override { return "Movi"; }
};

class AnalyticsSettingsTest : public ::testing::Test {
 protected:
  // The callback captures this fixture's address, so TearDown has to switch it off before the
  // fixture goes away; a precondition failing later would otherwise write to a dead failures_.
  void SetUp() override {
    core::Preconditions::EnablePreconditionFailCallback(
        [this](const std::string& t) { failures_.push_back(t); });
  }
  void TearDown() override { core::Preconditions::DisablePreconditionFailCallback(); }

  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<SpanishDevice>();
  std::vector<std::string> failures_;
};

TEST_F(AnalyticsSettingsTest, BuildRefusesValuesThatWouldBreakTheService) {
  // Pairs one spoiled field with the text its failure must contain. A multiplier or period that
  // has to be above zero is spoiled with 0, while a number that may be zero is spoiled with a
  // negative one.
  struct Case {
    const char* text;
    std::function<void(AnalyticsSettings::Builder&)> spoil;
  } cases[] = {
      {"Demographic", [](auto& b) { b.Demographic = nullptr; }},
      {"ColdStartLoadTime >= 0", [](auto& b) { b.ColdStartLoadTime = -1; }},
      {"LowFrameRateInMs >= 0", [](auto& b) { b.LowFrameRateInMs = -0.5f; }},
      {"FrameRateLimiterMultiplier > 0", [](auto& b) { b.FrameRateLimiterMultiplier = 0.0f; }},
      {"MaxFrameTimeStored >= 0", [](auto& b) { b.MaxFrameTimeStored = -1; }},
      {"SentRecordedEventLimiterMultiplier >= 0",
       [](auto& b) { b.SentRecordedEventLimiterMultiplier = -1.0f; }},
      {"SentCodeFlowLimiterMultiplier >= 0", [](auto& b) { b.SentCodeFlowLimiterMultiplier = -1.0f; }},
      {"RecordedEventTimePowerBase >= 0", [](auto& b) { b.RecordedEventTimePowerBase = -1.5; }},
      {"TelemetryHeartBeatPeriod > TimeSpan.Zero", [](auto& b) { b.TelemetryHeartBeatPeriod = {}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    failures_.clear();
    // A fresh builder per case leaves one field wrong at a time, which is why exactly one failure
    // is expected below.
    AnalyticsSettings::Builder builder("app-1", "2.0", device_);
    c.spoil(builder);
    EXPECT_EQ(builder.Build(), nullptr);
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_THAT(failures_[0], HasSubstr(c.text));
  }
}

TEST_F(AnalyticsSettingsTest, DefaultsAndACopyOfBuiltSettings) {
  AnalyticsSettings::Builder builder("app-1", "2.0", device_);
  builder.MaxFrameTimeStored = 100;
  const auto settings = builder.Build();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Demographic->Locale, std::optional<std::string>("es_ES"));
  EXPECT_EQ(settings->NewSessionAfterInactivityTimeSpan, std::chrono::minutes(15));
  EXPECT_EQ(settings->AutoSaveEndSessionAfterTimeSpan, std::chrono::minutes(1));
  EXPECT_TRUE(settings->TrackNonCritical);
  EXPECT_EQ(settings->LogServiceFacade, nullptr);

  AnalyticsSettings::Builder copy(*settings);
  EXPECT_EQ(copy.AppId, "app-1");
  EXPECT_EQ(copy.MaxFrameTimeStored, 100);
  EXPECT_EQ(copy.Demographic, settings->Demographic);
  EXPECT_TRUE(failures_.empty());

  // The constructor reports both bad arguments itself, before Build() is called, and still
  // completes: with no device to ask, the demographic exists but its locale is empty.
  AnalyticsSettings::Builder missing("", "2.0", nullptr);
  EXPECT_EQ(failures_.size(), 2u);  // appId, deviceInfo
  EXPECT_EQ(missing.Demographic->Locale, std::nullopt);
}

TEST_F(AnalyticsSettingsTest, SharedStateFillsARemoteLogBuilder) {
  auto settings = AnalyticsSettings::Builder("app-1", "2.0", device_).Build();
  SharedState state(settings,
                    std::make_shared<track::TrackServiceJson>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr),
                    std::make_shared<core::InMemoryPreferences>(), device_);
  state.SessionId = "s-1";
  state.CurrentGamePhase = GamePhase::InCoreLoop;
  // The user data is joined to the phase name with a dash, giving "InCoreLoop-bot"; the later call
  // with an explicit phase and empty data gives "InMainMenu" without a trailing dash.
  state.SetCurrentUserData("bot");

  LogLoadTimeBuilder builder;
  state.FillBuilder(builder);
  EXPECT_EQ(builder.GamePhase, "InCoreLoop-bot");
  EXPECT_EQ(builder.AppVersion, "2.0");
  EXPECT_EQ(builder.MemoryUsageMB, 512.0);
  EXPECT_EQ(builder.SessionId, "s-1");
  EXPECT_EQ(builder.DeviceModel, std::optional<std::string>("Pixel"));
  EXPECT_EQ(builder.ClientId, core::ClientId::AndroidPhone);
  EXPECT_EQ(builder.DeviceMemoryMB, 4096.0);
  EXPECT_EQ(builder.CarrierName, std::optional<std::string>("Movi"));
  state.FillBuilder(builder, GamePhase::InMainMenu, "");
  EXPECT_EQ(builder.GamePhase, "InMainMenu");

  EXPECT_FALSE(state.CheckStarted("DoTrackFrameTime"));
  state.HasStarted = true;
  EXPECT_TRUE(state.CheckStarted("DoTrackFrameTime"));

  failures_.clear();
  // Four null arguments cost one failure apiece, yet construction goes through and leaves Settings
  // null.
  SharedState empty(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(empty.Settings, nullptr);
  EXPECT_EQ(failures_.size(), 4u);
}

}  // namespace
}  // namespace kavrik::kit::analytics
