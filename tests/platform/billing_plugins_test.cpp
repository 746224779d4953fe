/*
 * Drives the headless billing plugins the way a Java bridge would, creating objects by class name
 * and calling methods by name with typed arguments. Calls go either straight to the plugins or
 * through a JavaHost that picks the library by package. Purchases are kept in a storage folder, so
 * several plugin objects over one folder act as successive processes on one device. The folder has
 * to be set before a store object is created, and owned purchases are read from that store object
 * afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ads/headless_ads_sdk.h"
#include "platform/billing/headless_billing_plugins.h"
#include "platform/engine/engine.h"
#include "platform/java/java_host.h"

namespace kavrik::platform {
namespace {

using billing::HeadlessBillingPlugins;

// Each test gets its own temporary folder, and every Device made in that test shares it. The base
// is the plain gtest one, so a test that needs a fresh engine has to reset it itself.
class BillingPluginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place with a unique suffix, so the string must be
    // writable and holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kavrik_billing_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // With an error code the removal reports failure instead of throwing, so leftover files cannot
    // fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Returns a new object with no calls recorded yet; the folder is all it has in common with
  // earlier ones.
  std::shared_ptr<HeadlessBillingPlugins> Device() {
    auto plugins = std::make_shared<HeadlessBillingPlugins>();
    plugins->SetStorageFolder(folder_);
    return plugins;
  }
  std::filesystem::path folder_;
};

TEST_F(BillingPluginsTest, ClassesDeclareTheirArgumentKinds) {
  auto plugins = Device();
  const std::string google(HeadlessBillingPlugins::kGooglePlayClass);
  // The Google Play class takes three texts, so two are refused with an exception instead of
  // yielding a null object.
  EXPECT_THROW(plugins->NewObject(google, {std::string("PluginCallbackBridge"), std::string("key")}),
               std::runtime_error);
  auto bridge = plugins->NewObject(
      google, {std::string("PluginCallbackBridge"), std::string("key"), std::string("1|2")});
  ASSERT_NE(bridge, nullptr);
  // Each case breaks one thing: the method name, an argument's kind, too few arguments, too many,
  // or the content of the text. The arguments are wrapped in explicit types because their kind is
  // part of what is checked.
  const struct {
    const char* name;
    const char* method;
    JavaArgs args;
  } cases[] = {
      {"unknown method", "consume", {std::string("{}")}},
      {"int for a text", "getProductDetailsAsync", {std::int32_t{1}}},
      {"missing item type", "purchase", {std::string("{}")}},
      {"argument for none", "getPurchases", {std::string("{}")}},
      {"not JSON", "getProductDetailsAsync", {std::string("[not json")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(plugins->CallMethod(*bridge, c.method, c.args), std::runtime_error);
  }
  // Looking up an unknown class gives null, whereas a wrong call throws.
  EXPECT_EQ(plugins->FindClass("com.varlo.iap.Other"), nullptr);
  EXPECT_EQ(plugins->CallsOf("purchase").size(), 1u);  // every call is recorded, the wrong ones too
}

TEST_F(BillingPluginsTest, HostRoutesEachCallToTheLibraryOfItsClass) {
  auto host = std::make_shared<JavaHost>();
  auto ads = std::make_shared<HeadlessAdsSdk>();
  auto plugins = Device();
  host->Add(std::string(HeadlessAdsSdk::kPackage), ads);
  host->Add(std::string(HeadlessBillingPlugins::kPackage), plugins);
  // The Amazon class takes just the callback name, unlike the three texts of the Google Play one.
  auto amazon = host->NewObject(HeadlessBillingPlugins::kAmazonClass, {std::string("PluginCallbackBridge")});
  ASSERT_NE(amazon, nullptr);
  EXPECT_EQ(std::get<bool>(host->CallMethod(*amazon, "bindService", {})), true);
  EXPECT_EQ(host->CurrentActivity(), ads->CurrentActivity());
  EXPECT_NE(host->FindClass(std::string(HeadlessAdsSdk::kPackage) + "MirelHelper"), nullptr);
  EXPECT_EQ(host->FindClass("org.nobody.Thing"), nullptr);
  // No added library owns this class, so the call throws rather than falling through to one of
  // them.
  JavaObject stranger("Stranger", 1);
  EXPECT_THROW(host->CallMethod(stranger, "hashCode", {}), std::runtime_error);
  EXPECT_EQ(host->Library<HeadlessBillingPlugins>(), plugins);
  // The call reached billing once and ads not at all, so the host picks one library instead of
  // trying each in turn.
  EXPECT_EQ(plugins->CallsOf("bindService").size(), 1u);
  EXPECT_TRUE(ads->Calls().empty());
}

TEST_F(BillingPluginsTest, OwnedPurchasesOutliveTheProcessUntilConsumed) {
  Engine::Instance().ResetForTests();
  const std::string google(HeadlessBillingPlugins::kGooglePlayClass);
  std::string token;
  {
    // The inner block destroys the first plugins object before the next is made, so only the
    // folder can carry the purchase over.
    auto plugins = Device();
    auto bridge =
        plugins->NewObject(google, {std::string("PluginCallbackBridge"), std::string("k"), std::string("")});
    plugins->CallMethod(*bridge, "purchase",
                        {std::string(R"({"product_id":"com.kavrik.chips","request_id":"r1"})"),
                         std::string("inapp"), std::string("")});
    ASSERT_EQ(plugins->GooglePlay()->Owned().size(), 1u);
    token = plugins->GooglePlay()->Owned()[0].purchaseToken;
  }
  auto later = Device();  // a new process on the same device
  auto bridge =
      later->NewObject(google, {std::string("PluginCallbackBridge"), std::string("k"), std::string("")});
  // The store lists the earlier purchase as soon as its object is created, without any call to
  // query it.
  ASSERT_EQ(later->GooglePlay()->Owned().size(), 1u);
  EXPECT_EQ(later->GooglePlay()->Owned()[0].purchaseToken, token);
  // Ids stay unique across processes.
  later->CallMethod(*bridge, "purchase",
                    {std::string(R"({"product_id":"com.kavrik.gold","request_id":"r2"})"),
                     std::string("inapp"), std::string("")});
  // The restored purchase keeps index 0 and the new one follows it. Their tokens must differ,
  // since consuming picks a purchase by token.
  ASSERT_EQ(later->GooglePlay()->Owned().size(), 2u);
  EXPECT_NE(later->GooglePlay()->Owned()[1].purchaseToken, token);
  // The raw strings are joined around the token to form one JSON object with "token" and
  // "itemType".
  later->CallMethod(*bridge, "consumeAsync",
                    {std::string(R"({"token":")" + token + R"(","itemType":"inapp"})")});
  auto third = Device();
  // The third process sees 2 - 1 = 1 purchase, so consuming also updated the storage. The callback
  // name differs here, which shows that ownership is not tied to it.
  third->NewObject(google, {std::string("b"), std::string("k"), std::string("")});
  EXPECT_EQ(third->GooglePlay()->Owned().size(), 1u);
  Engine::Instance().ResetForTests();
}

}  // namespace
}  // namespace kavrik::platform
