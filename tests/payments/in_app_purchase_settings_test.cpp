/*
 * Checks what InAppPurchaseSettings and its Builder hand out: defaults, validity, the store
 * choice, catalogue names and addresses, and the log lines of the setters. Most tests fill a
 * Builder made from a device with a fixed platform, build the settings and read them back through
 * the getters. The tests of names and flags by store number go another way and replace the virtual
 * Store() itself, since everything derived from the store is worked out from its answer. Messages
 * are counted through the log capture of the shared base fixture.
 */
#include <gtest/gtest.h>

#include "payments/in_app_purchase_settings.h"
#include "payments_test_util.h"

namespace kavrik::payments {
namespace {

using namespace std::chrono_literals;
using core::logging::LogLevel;

// Answers with the platform it was given, so that the store chosen from it is the same on whatever
// machine runs the test.
class FixedPlatformDevice : public core::DeviceInfoBase {
 public:
  explicit FixedPlatformDevice(core::Platform platform) : platform_(platform) {}
  core::Platform Platform() override { return platform_; }

 private:
  core::Platform platform_;
};

// A platform-specific settings kind that answers with a given store value.
class FixedStoreSettings : public InAppPurchaseSettings {
 public:
  // The store is a plain number so that a test can also pass one that has no name, such as 10
  // below.
  FixedStoreSettings(const Builder& builder, std::int32_t store)
      : InAppPurchaseSettings(builder), store_(store) {}
  // Replaces the whole decision: neither AndroidStoreOverride nor the platform counts for these
  // settings.
  payments::Store Store() const override { return static_cast<payments::Store>(store_); }

 private:
  std::int32_t store_;
};

class InAppPurchaseSettingsTest : public testing::PaymentsLogTest {
 protected:
  FixedPlatformDevice googleDevice_{core::Platform::Android};
  FixedPlatformDevice amazonDevice_{core::Platform::Amazon};
};

TEST_F(InAppPurchaseSettingsTest, ANewBuilderCarriesTheDefaults) {
  const InAppPurchaseSettings settings = InAppPurchaseSettings::Builder(googleDevice_).Build();
  EXPECT_EQ(settings.Environment(), Environment::Production);
  EXPECT_EQ(settings.StoreInitTimeout(), core::TimeSpan(15s));
  EXPECT_EQ(settings.CompleteTransactionRetryInitialDelay(), core::TimeSpan(60ms));
  // The largest signed 32-bit number, so in practice the count of retries never ends the attempts
  // to start the store.
  EXPECT_EQ(settings.StoreInitMaxRetries(), 2147483647);
  // The getter gives a pointer; the list behind it is compared, its order included.
  EXPECT_EQ(*settings.DirectPayVendors(), (std::vector<std::string>{"STRIPE", "BRAINTREE"}));
  EXPECT_EQ(settings.InitialWebLocale(), "en_US");
  EXPECT_EQ(settings.LocalEnvironmentIp(), "127.0.0.1");
  EXPECT_EQ(settings.TransactionMaxRetries(), 100);
  EXPECT_EQ(settings.TransactionRetryInitialDelay(), core::TimeSpan(60s));
  EXPECT_EQ(settings.TransactionMaxRetryDelay(), core::TimeSpan(5min));
  EXPECT_EQ(settings.PassthroughDataRepositoryFileKey(), "passthrough_data_repository");
  EXPECT_FALSE(settings.ClientSharedKey().has_value());
  // The defaults alone are not enough to be valid; the next test adds the missing values one at a
  // time.
  EXPECT_FALSE(settings.IsValid());
  const std::string cachePath = *settings.CachedCatalogFilePath();
  EXPECT_NE(cachePath.find("IAP"), std::string::npos);
  // The name cachedCatalog.json has 18 characters, so this compares the end of the path and leaves
  // the folder open. A path shorter than that would make the unsigned subtraction wrap and substr
  // throw.
  EXPECT_EQ(cachePath.substr(cachePath.size() - 18), "cachedCatalog.json");
  // Building and reading settings that are not yet valid logs nothing.
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(InAppPurchaseSettingsTest, IsValidNeedsTheVersionAndTheSharedKey) {
  InAppPurchaseSettings::Builder builder(googleDevice_);
  builder.GameVersion = "1.2.3";
  EXPECT_FALSE(builder.Build().IsValid());
  // Build leaves the builder usable, so the next Build sees the version set before and the key set
  // here.
  builder.ClientSharedKey = std::string(128, 'a');
  EXPECT_TRUE(builder.Build().IsValid());
}

TEST_F(InAppPurchaseSettingsTest, StoreFollowsTheOverrideThenThePlatform) {
  const struct {
    const char* name;
    core::Platform platform;
    // None lets the platform decide. A value outside the enum is ignored with a warning and the
    // platform decides again: 5 on an Amazon device gives Amazon.
    std::optional<AndroidStore> storeOverride;
    Store store;
    const char* sku;
    bool warned;
  } cases[] = {
      {"google device", core::Platform::Android, std::nullopt, Store::GooglePlay, "GOOGLE_PLAY", false},
      {"amazon device", core::Platform::Amazon, std::nullopt, Store::Amazon, "AMAZON", false},
      {"amazon override on google device", core::Platform::Android, AndroidStore::Amazon, Store::Amazon,
       "AMAZON", false},
      {"google override on amazon device", core::Platform::Amazon, AndroidStore::GooglePlay,
       Store::GooglePlay, "GOOGLE_PLAY", false},
      {"invalid override", core::Platform::Amazon, static_cast<AndroidStore>(5), Store::Amazon, "AMAZON",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The warnings are counted per case, so those of an earlier case must go.
    capture_->Clear();
    FixedPlatformDevice device(c.platform);
    InAppPurchaseSettings::Builder builder(device);
    builder.AndroidStoreOverride = c.storeOverride;
    const InAppPurchaseSettings settings = builder.Build();
    EXPECT_EQ(settings.Store(), c.store);
    EXPECT_EQ(settings.GameSku(), c.sku);
    EXPECT_EQ(CountLogs(LogLevel::Warn,
                        "An AndroidStoreOverride value of 5 is not valid for the Android platform."),
              c.warned ? 2u : 0u);  // Store and GameSku each decide once
  }
}

TEST_F(InAppPurchaseSettingsTest, StoreNamesAndKindsByStoreValue) {
  const struct {
    std::int32_t store;
    const char* name;
    bool mobile;
    // True for stores 0 to 2 only; Amazon, store 3, is mobile and still false, so this flag does
    // not follow from the one before it.
    bool metadataOnlyInInitialize;
  } cases[] = {
      {0, "apple", true, true},       {1, "apple_mac", true, true},
      {2, "google_play", true, true}, {3, "amazon", true, false},
      {4, "facebook", false, false},  {5, "microsoft", true, false},
      {6, "simulator", true, false},  {7, "direct_pay", false, false},
      {8, "steam", false, false},     {9, "microsoft_store", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FixedStoreSettings settings(InAppPurchaseSettings::Builder(googleDevice_), c.store);
    EXPECT_EQ(settings.ActiveStoreName(), c.name);
    EXPECT_EQ(settings.IsActiveStoreMobile(), c.mobile);
    EXPECT_EQ(settings.SendMetadataOnlyInInitialize(), c.metadataOnlyInInitialize);
  }
  // One past the last named store, 9. The name has no fallback and throws, while the mobile flag
  // still answers true. The single error is counted over the whole test, so the ten known stores
  // must log none.
  const FixedStoreSettings unknown(InAppPurchaseSettings::Builder(googleDevice_), 10);
  EXPECT_THROW(unknown.ActiveStoreName(), NotImplementedException);
  EXPECT_TRUE(unknown.IsActiveStoreMobile());
  EXPECT_EQ(CountLogs(LogLevel::Error, "Store - 10 needs it's type declared"), 1u);
}

TEST_F(InAppPurchaseSettingsTest, GameSkuAddsANonEmptyLabel) {
  const struct {
    Text label;
    const char* sku;
  } cases[] = {{std::nullopt, "GOOGLE_PLAY"}, {Text(""), "GOOGLE_PLAY"}, {Text("beta"), "GOOGLE_PLAY-beta"}};
  // The label is joined on with a hyphen. No label and an empty one both leave the bare store
  // name, with no hyphen at the end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sku);
    InAppPurchaseSettings::Builder builder(googleDevice_);
    builder.GameSkuLabel = c.label;
    EXPECT_EQ(builder.Build().GameSku(), c.sku);
    // The label is part of the file name too, so it changes which catalogue is asked for: beta
    // gives GOOGLE_PLAY-beta.json.
    EXPECT_EQ(builder.Build().CatalogFile(), std::string(c.sku) + ".json");
  }
}

TEST_F(InAppPurchaseSettingsTest, CatalogUrlByEnvironment) {
  const std::string host = std::string("https://") + InAppPurchaseSettings::kCatalogHost;
  const struct {
    const char* name;
    // Production has no folder of its own in the path, and Smoke4 shares the smoke folder.
    Environment environment;
    // Counts in the Local environment, where it replaces the host and puts /iap before the path.
    // Production is given one to show that it is ignored, and with an empty one Local falls back
    // to the production address.
    Text localIp;
    std::string url;
  } cases[] = {
      {"production", Environment::Production, Text("10.0.0.2"), host + "/catalog/123/GOOGLE_PLAY.json"},
      {"staging", Environment::Staging, std::nullopt, host + "/staging/catalog/123/GOOGLE_PLAY.json"},
      {"smoke", Environment::Smoke, std::nullopt, host + "/smoke/catalog/123/GOOGLE_PLAY.json"},
      {"smoke4", Environment::Smoke4, std::nullopt, host + "/smoke/catalog/123/GOOGLE_PLAY.json"},
      {"local", Environment::Local, Text("10.0.0.2"), "https://10.0.0.2/iap/catalog/123/GOOGLE_PLAY.json"},
      {"local without address", Environment::Local, Text(""), host + "/catalog/123/GOOGLE_PLAY.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InAppPurchaseSettings::Builder builder(googleDevice_);
    builder.Environment = c.environment;
    builder.LocalEnvironmentIp = c.localIp;
    builder.VarloAppId = "123";
    EXPECT_EQ(builder.Build().CatalogUrl(), c.url);
  }
}

// Six catalogue updates (30 minutes of 5-minute refreshes) each setting the delay: no warning.
TEST_F(InAppPurchaseSettingsTest, TheProvidersRunTimeRefreshDelayChangeTakesEffectSilently) {
  InAppPurchaseSettings settings = InAppPurchaseSettings::Builder(googleDevice_).Build();
  // Sets the same value as SetRefreshCatalogDelay in the next test, but without the deprecation
  // warning.
  for (int update = 0; update < 6; ++update) settings.ChangeRefreshCatalogDelay(5min);
  EXPECT_EQ(settings.RefreshCatalogDelay(), core::TimeSpan(5min));
  EXPECT_EQ(CountLogs(LogLevel::Warn,
                      "Setting RefreshCatalogDelay directly is deprecated. Use the Builder instead."),
            0u);
}

TEST_F(InAppPurchaseSettingsTest, DeprecatedSettersWarnEachTimeAndTakeEffect) {
  InAppPurchaseSettings settings = InAppPurchaseSettings::Builder(googleDevice_).Build();
  settings.SetRefreshCatalogDelay(2min);
  settings.SetRefreshCatalogDelay(3min);
  EXPECT_EQ(settings.RefreshCatalogDelay(), core::TimeSpan(3min));
  EXPECT_EQ(CountLogs(LogLevel::Warn,
                      "Setting RefreshCatalogDelay directly is deprecated. Use the Builder instead."),
            2u);
  settings.SetEnvironment(Environment::Staging);
  EXPECT_EQ(CountLogs(LogLevel::Warn, "Setting Environment directly is deprecated. Use the Builder instead."),
            1u);

  capture_->Clear();
  // These two setters are not deprecated, so the log stays empty after the clear.
  settings.SetTransactionMaxRetries(7);
  settings.SetPurchaseRequestsFileName(Text("other.json"));
  EXPECT_EQ(settings.TransactionMaxRetries(), 7);
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(InAppPurchaseSettingsTest, BuilderFromSettingsKeepsTheDefaultsOfTheUncopiedValues) {
  // Each value set here differs from its default, so a value that was carried over can be told
  // from one that was not.
  InAppPurchaseSettings::Builder source(amazonDevice_);
  source.FetchUnconsumedInitMaxRetries = 9;
  source.ConsumeRetryInitialDelay = 7s;
  source.StoreInitMaxRetries = 5;
  source.LocalEnvironmentIp = "10.1.1.1";
  source.IsMultiSku = true;
  source.GameVersion = "2.0";
  source.TransactionMaxRetries = 12;
  source.GameSkuLabel = "beta";
  const InAppPurchaseSettings settings = source.Build();

  // Takes over part of the values: the version, the transaction retries, the label, the platform
  // and the vendors. The retry values for fetching, consuming and starting the store, the local
  // address and IsMultiSku are back at their defaults, so code that rebuilds settings this way has
  // to set them again.
  const InAppPurchaseSettings::Builder copy(settings);
  EXPECT_EQ(copy.FetchUnconsumedInitMaxRetries, 4);
  EXPECT_EQ(copy.ConsumeRetryInitialDelay, core::TimeSpan(1s));
  EXPECT_EQ(copy.StoreInitMaxRetries, 2147483647);
  EXPECT_EQ(copy.LocalEnvironmentIp, "127.0.0.1");
  EXPECT_FALSE(copy.IsMultiSku);
  EXPECT_EQ(copy.GameVersion, "2.0");
  EXPECT_EQ(copy.TransactionMaxRetries, 12);
  EXPECT_EQ(copy.GameSkuLabel, "beta");
  EXPECT_EQ(copy.Platform, core::Platform::Amazon);
  EXPECT_EQ(copy.DirectPayVendors, settings.DirectPayVendors());  // shared, not copied
}

}  // namespace
}  // namespace kavrik::payments
