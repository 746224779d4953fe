/*
 * Checks how device questions are answered: a question passes from the static facade or straight
 * from the test to the caching decorator, and from there to a scripted provider that counts it.
 * The tests compare the answer, the provider's count and the captured log lines, which together
 * tell a kept answer from a fresh one and a fallback from a real value. Other tests cover how the
 * builder picks a provider from the type registry. The facade's instance and the registry outlive
 * a single test, so the fixture clears them around each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/device/device_info.h"
#include "core/device/device_info_builder.h"
#include "core/device/device_info_cache_decorator.h"
#include "core/device/device_info_engine_android.h"
#include "core/device/device_info_engine_linux.h"
#include "core/util/type_registry.h"
#include "device_fakes.h"
#include "log_capture.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::core {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DeviceInfoTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    DeviceInfo::Reset();
  }
  // Runs after every test, so both type names are unregistered even where the test registered
  // neither. The base class goes last, mirroring SetUp.
  void TearDown() override {
    DeviceInfo::Reset();
    TypeRegistry::Instance().Unregister(DeviceInfoEngineAndroid::TypeName);
    TypeRegistry::Instance().Unregister(DeviceInfoEngineLinux::TypeName);
    LogCaptureTest::TearDown();
  }

  // Keeps the order of logging and drops the other levels, so an ElementsAre on the result checks
  // that these lines and no others were logged at that level.
  std::vector<std::string> Lines(logging::LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& entry : capture_->Entries()) {
      if (entry.level == level) lines.push_back(entry.message);
    }
    return lines;
  }

  // Must stay declared before decorator_, whose initializer uses it: members are initialized in
  // order of declaration. Each test gets a new fixture, so the counts start at zero.
  std::shared_ptr<testing::ScriptedProvider> provider_ = std::make_shared<testing::ScriptedProvider>();
  DeviceInfoCacheDecorator decorator_{provider_};
};

TEST_F(DeviceInfoTest, WithoutAPlatformProviderTheDefaultsServe) {
  EXPECT_EQ(DeviceInfo::LocaleCode(), "en-US");
  EXPECT_EQ(DeviceInfo::TimeZone(), "Local");
  EXPECT_EQ(DeviceInfo::CarrierName(), "Unknown");
  // Three questions leave a single warning: the provider is looked up once and the instance then
  // kept.
  EXPECT_THAT(Lines(logging::LogLevel::Warn),
              ElementsAre("Attempt to reflect Varlo.Core.Platform.DeviceInfoEngineAndroid failed.  Returning "
                          "DeviceInfoDefault."));
  EXPECT_NE(std::dynamic_pointer_cast<DeviceInfoCacheDecorator>(DeviceInfo::Instance()), nullptr);
}

// Covers each way an answer is rejected: null, empty, negative, NoValue and an exception. Each
// gives the fallback of its question and one Error line naming the provider's class and the
// method.
TEST_F(DeviceInfoTest, RejectedAnswersGiveFallbacksAndAreAskedAgain) {
  provider_->carrierName = std::nullopt;
  provider_->connectionType = std::string();
  provider_->clockSpeed = -5;
  provider_->formFactor = FormFactor::NoValue;
  EXPECT_EQ(decorator_.CarrierName(), "Unknown");
  // The repeated question must reach the provider again, which shows as a count of 2 and as the
  // same Error line twice.
  EXPECT_EQ(decorator_.CarrierName(), "Unknown");
  EXPECT_EQ(decorator_.ConnectionType(), "Unknown");
  EXPECT_EQ(decorator_.CPUMaxClockSpeedInMhz(), 0);
  EXPECT_EQ(decorator_.FormFactor(), FormFactor::Unknown);
  EXPECT_EQ(decorator_.DeviceModel(), "Unknown");
  EXPECT_EQ(provider_->Calls("CarrierName"), 2);
  EXPECT_THAT(
      Lines(logging::LogLevel::Error),
      ElementsAre("ScriptedProvider.CarrierName returned null.",
                  "ScriptedProvider.CarrierName returned null.",
                  "ScriptedProvider.ConnectionType returned null or empty value.",
                  "ScriptedProvider.CPUMaxClockSpeedInMhz returned negative value.",
                  "ScriptedProvider.FormFactor returned no value.", "ScriptedProvider.DeviceModel failed."));
  // DeviceModel has to be the last question before this check, because the last log entry is taken
  // to be its failure, the one that carries an exception.
  EXPECT_NE(capture_->Entries().back().exception, nullptr);
  // Once the provider recovers, the third question gets the real value: the fallback "Unknown" was
  // not kept.
  provider_->carrierName = std::string("Telco");
  EXPECT_EQ(decorator_.CarrierName(), "Telco");
  EXPECT_EQ(provider_->Calls("CarrierName"), 3);
}

TEST_F(DeviceInfoTest, RunConstantsAreCachedAndLiveValuesAskedEachTime) {
  EXPECT_EQ(decorator_.Manufacturer(), "Acme");
  EXPECT_EQ(decorator_.Manufacturer(), "Acme");
  EXPECT_EQ(decorator_.ConnectionType(), "wifi");
  EXPECT_EQ(decorator_.ConnectionType(), "wifi");
  // Both were asked twice: the manufacturer reached the provider once, the connection type both
  // times. The log wording differs in the same way, "cached" against "returned".
  EXPECT_EQ(provider_->Calls("Manufacturer"), 1);
  EXPECT_EQ(provider_->Calls("ConnectionType"), 2);
  EXPECT_THAT(capture_->Messages(), Contains("ScriptedProvider.Manufacturer Acme cached."));
  EXPECT_THAT(capture_->Messages(), Contains("ScriptedProvider.ConnectionType returned wifi."));
  // A valid zero is not kept: only a present value is.
  provider_->clockSpeed = 0;
  decorator_.CPUMaxClockSpeedInMhz();
  decorator_.CPUMaxClockSpeedInMhz();
  EXPECT_EQ(provider_->Calls("CPUMaxClockSpeedInMhz"), 2);
}

TEST_F(DeviceInfoTest, ScreenIsKeptOnlyOnceCachedThroughTheFacade) {
  // A separate decorator over the same provider, so the facade's questions are counted in
  // provider_ while decorator_ stays out of it.
  DeviceInfo::InitializeWithCustomImplementation(std::make_shared<DeviceInfoCacheDecorator>(provider_));
  EXPECT_EQ(DeviceInfo::ScreenWidth(), 1080);
  EXPECT_EQ(DeviceInfo::ScreenDpi(), 420.5);
  EXPECT_EQ(provider_->Calls("ScreenWidth"), 1);
  // Asks the provider anew even though the width was just read, which raises the count from 1 to
  // 2, and keeps this answer.
  EXPECT_EQ(DeviceInfo::CacheScreenWidth(), 1080);
  // With the provider now at 720, an answer of 1080 can only be the kept one; the count staying at
  // 2 confirms it.
  provider_->screenWidth = 720;
  EXPECT_EQ(DeviceInfo::ScreenWidth(), 1080);
  EXPECT_EQ(provider_->Calls("ScreenWidth"), 2);
  EXPECT_EQ(DeviceInfo::CacheScreenDPI(), 420.5);
}

TEST_F(DeviceInfoTest, CpuLoadIsLoggedWhenItComes) {
  platform::TaskCompletionSource<double> load;
  // The task is still open when the decorator is asked, so the decorator has to hand out its own
  // task first and deal with the outcome later.
  provider_->cpuLoad = load.Task();
  platform::Task<double> answer = decorator_.CPULoadPercentage();
  load.SetException(std::make_exception_ptr(std::runtime_error("no counters")));
  // The provider's exception does not reach the caller: the task ends with the fallback 0.0 and
  // the failure goes to the log.
  EXPECT_EQ(answer.Result(), 0.0);
  EXPECT_THAT(Lines(logging::LogLevel::Error), ElementsAre("ScriptedProvider.CPULoadPercentage failed."));
  provider_->cpuLoad = platform::Task<double>::FromResult(33.0);
  EXPECT_EQ(decorator_.CPULoadPercentage().Result(), 33.0);
  EXPECT_THAT(capture_->Messages(), Contains("ScriptedProvider.CPULoadPercentage returned 33."));
}

TEST_F(DeviceInfoTest, CustomImplementationReplacesAndNullIsRefused) {
  DeviceInfo::InitializeWithCustomImplementation(provider_);
  DeviceInfo::InitializeWithCustomImplementation(nullptr);
  // The refused null leaves the earlier provider in place. It is also returned as given, without a
  // caching decorator around it.
  EXPECT_EQ(DeviceInfo::Instance(), provider_);
  EXPECT_THAT(Lines(logging::LogLevel::Error),
              ElementsAre("Precondition Failed! Object is null when it's supposed to be not null. newValue"));
  const DeviceInformation information(provider_);
  EXPECT_EQ(information.Manufacturer(), "Acme");
  EXPECT_EQ(information.BaseInstance(), provider_);
  // Unlike the object above, which was given its provider, Get takes the facade's current
  // instance.
  EXPECT_EQ(DeviceInformation::Get().BaseInstance(), provider_);
  EXPECT_FALSE(DeviceInfo::OverrideIsTablet());
  DeviceInfo::Reset();
  EXPECT_NE(DeviceInfo::Instance(), provider_);
}

TEST_F(DeviceInfoTest, AuthoritativeThreadIsPerThread) {
  DeviceInfo::MarkAuthoritativeThread();
  // Starts as true so that the check fails if the thread never writes it. The join comes before
  // the read, so the two threads do not race on it.
  bool other = true;
  std::thread([&] { other = DeviceInfo::IsAuthoritativeThread(); }).join();
  EXPECT_TRUE(DeviceInfo::IsAuthoritativeThread());
  EXPECT_FALSE(other);
}

// Answers like the defaults once built; only its initialization fails.
class FailingInitialize final : public DeviceInfoDefault {
 public:
  void Initialize() override { throw std::runtime_error("no helper"); }
};

TEST_F(DeviceInfoTest, BuilderUsesTheRegisteredPlatformProvider) {
  const auto bridge = std::make_shared<testing::FakeJavaBridge>();
  DeviceInfoEngineAndroid::RegisterType(bridge, {});
  DeviceInfoEngineLinux::RegisterType({});
  const auto built = DeviceInfoBuilder().Build();
  EXPECT_NE(std::dynamic_pointer_cast<DeviceInfoEngineAndroid>(built), nullptr);
  // Building alone makes the provider request the advertising id, and makes no other recorded call
  // on the bridge.
  EXPECT_THAT(bridge->calls, ElementsAre("com.varlo.android.AdvertisingIdFetcher.requestAdvertisingId"));
  // With both registered the Android provider was chosen; the Linux one is used once that name is
  // gone. Neither build falls back to the defaults, hence no warning.
  TypeRegistry::Instance().Unregister(DeviceInfoEngineAndroid::TypeName);
  EXPECT_NE(std::dynamic_pointer_cast<DeviceInfoEngineLinux>(DeviceInfoBuilder().Build()), nullptr);
  EXPECT_THAT(Lines(logging::LogLevel::Warn), IsEmpty());
}

TEST_F(DeviceInfoTest, BuilderKeepsAProviderWhoseInitializeFails) {
  // The builder finds providers by name, so a factory registered under the Android name makes it
  // build the failing class instead.
  TypeRegistry::Instance().RegisterFactory<DeviceInfoBase>(
      std::string(DeviceInfoEngineAndroid::TypeName),
      std::function<std::shared_ptr<DeviceInfoBase>()>([] { return std::make_shared<FailingInitialize>(); }));
  EXPECT_NE(std::dynamic_pointer_cast<FailingInitialize>(DeviceInfoBuilder().Build()), nullptr);
  EXPECT_THAT(Lines(logging::LogLevel::Error), ElementsAre("DeviceInfoBuilder.Initialize error"));
  // A provider passed in is wrapped as it is, without a registry lookup replacing it.
  const auto caching = DeviceInfoBuilder().BuildCaching(provider_);
  EXPECT_EQ(std::dynamic_pointer_cast<DeviceInfoCacheDecorator>(caching)->Provider(), provider_);
}

}  // namespace
}  // namespace kavrik::core
