// The game's device facts over a provider with fixed answers, as the container builds it.
#include <gtest/gtest.h>

#include "app/util/kavrik_device_info.h"
#include "core/container/vdk.h"
#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/device/device_info_cache_decorator.h"
#include "tests/app/reporting_test_support.h"

namespace kavrik::app::util {
namespace {

TEST(KavrikDeviceInfoTest, CountryCodeIsThePieceAfterTheFirstSeparator) {
  // Both "-" and "_" separate. "zh-Hant-TW" gives "Hant", the second piece and not the last; "de-"
  // has nothing after its separator and gives an empty code, as does "en" without one.
  const std::pair<std::string, std::string> cases[] = {
      {"en-US", "US"},        {"pt_BR", "BR"},        {"en", ""}, {"", ""},
      {"zh-Hant-TW", "Hant"}, {"sr_Latn_RS", "Latn"}, {"de-", ""}};
  auto provider = std::make_shared<testing::FixedDeviceInfo>();
  KavrikDeviceInfo info(provider);
  for (const auto& [locale, country] : cases) {
    SCOPED_TRACE(locale);
    // The locale changes under an info object that already exists, so the facts must be read from
    // the provider on each call and not kept from construction.
    provider->locale = locale;
    EXPECT_EQ(info.DeviceCountryCode(), country);
    EXPECT_EQ(info.LocaleCode(), locale);
  }
  provider->locale = std::nullopt;
  EXPECT_EQ(info.DeviceCountryCode(), "");
}

TEST(KavrikDeviceInfoTest, ConnectionTypeNamesNetworkAndCarrier) {
  auto provider = std::make_shared<testing::FixedDeviceInfo>();
  KavrikDeviceInfo info(provider);
  // A provider without a carrier name shows up as "Unknown", so the text keeps its shape.
  EXPECT_EQ(info.ConnectionType(), "NETWORK(wifi),CARRIER(Unknown)");
  provider->connection = "cellular";
  provider->carrier = "Vodafone";
  EXPECT_EQ(info.ConnectionType(), "NETWORK(cellular),CARRIER(Vodafone)");
  EXPECT_EQ(info.Manufacturer(), "Google");  // the rest is forwarded unchanged
}

TEST(KavrikDeviceInfoTest, DeviceTypeOsVersionAndIpad) {
  auto provider = std::make_shared<testing::FixedDeviceInfo>();
  KavrikDeviceInfo info(provider);
  EXPECT_EQ(info.DeviceType(), DeviceType::Android);
  EXPECT_EQ(info.MajorOsVersion(), 14);
  // Without a version text the major version is 0 instead of an error.
  provider->osVersion = std::nullopt;
  EXPECT_EQ(info.MajorOsVersion(), 0);
  EXPECT_FALSE(info.IsIpad());

  // The last entry casts 9, which is no named device type, and must give an empty name just like
  // Unknown.
  const std::pair<DeviceType, std::string_view> names[] = {
      {DeviceType::Unknown, ""},  {DeviceType::Android, "android"}, {DeviceType::Iphone, "iphone"},
      {DeviceType::Ipad, "ipad"}, {DeviceType::Web, "web"},         {static_cast<DeviceType>(9), ""}};
  for (const auto& [type, name] : names) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(DeviceTypeExtensions::StrValue(type), name);
  }
}

TEST(KavrikDeviceInfoTest, TakesTheContainersProviderOrTheDefaultOne) {
  // Builds the container twice, with and without a device provider, over the same factory.
  for (const bool registered : {true, false}) {
    SCOPED_TRACE(registered ? "registered" : "none registered");
    core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app", "1.0"));
    auto provider = std::make_shared<testing::FixedDeviceInfo>();
    if (registered) builder.Set<core::DeviceInfoBase>(provider);
    builder.SetFactory<KavrikDeviceInfo>(
        [](core::VdkInitializer& initializer) { return std::make_shared<KavrikDeviceInfo>(initializer); });
    const auto vdk = builder.Build(false);
    const auto info = vdk->Get<KavrikDeviceInfo>();
    ASSERT_NE(info, nullptr);
    if (registered) {
      // A registered provider is used as it is: the same object, with no decorator around it.
      EXPECT_EQ(info->Wrapped(), provider);
    } else {
      // With none registered, the default provider comes wrapped in the decorator that caches its
      // answers.
      EXPECT_NE(std::dynamic_pointer_cast<core::DeviceInfoCacheDecorator>(info->Wrapped()), nullptr);
    }
  }
}

}  // namespace
}  // namespace kavrik::app::util
