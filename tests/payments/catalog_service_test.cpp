/*
 * Checks the way from a signed catalog response to a product list, and the cache that keeps such a
 * list. CatalogServiceTest serves one scripted reply from a local server, and the service then
 * fetches with retries, verifies the digest and parses the entries, each stage with its own error
 * value. CatalogCacheTest writes catalogs through the file and preferences serializers and reads
 * them back. The digest check is also tested alone, without a server.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/json/json.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/crypto_util.h"
#include "core/util/time_util.h"
#include "payments/catalog_cache.h"
#include "payments/catalog_service.h"
#include "tests/kit/kit_web_test.h"
#include "tests/payments/signed_catalog.h"

namespace kavrik::payments {
namespace {

namespace fs = std::filesystem;
using core::JsonObject;
using core::JsonValue;

using testing::Hmac;
using testing::Signed;
// The signing helper and the service under test have to use the same key, or even an untouched
// catalog would fail its digest check.
constexpr const char* kKey = testing::kCatalogKey;

// The second entry gives its code as "id" instead of "product_code" and has no usd_amount, so it
// should load with the code chips_2 and the amount 0.
constexpr const char* kTwoProducts =
    R"([{"product_code":"chips_1","product_id":"com.kavrik.chips1","usd_amount":"0.99"},
        {"id":"chips_2","product_id":"com.kavrik.chips2"}])";

class CatalogServiceTest : public kit::testing::KitWebTest {
 protected:
  // The dispatcher is inherited, so the base set-up runs first. Retry delays are cut to 5 to 20
  // milliseconds, which lets the test with a failing server go through its retries quickly.
  void SetUp() override {
    KitWebTest::SetUp();
    builder_.ThreadDispatcher = dispatcher_;
    builder_.CatalogRetryInitialDelay = std::chrono::milliseconds(5);
    builder_.CatalogMaxRetryDelay = std::chrono::milliseconds(20);
  }

  // The reply stays in place until the next call, so retries of one fetch meet the same answer.
  void Answer(int status, std::string body) {
    reply_ = tests::TestReply{status, std::move(body), {}, {}, false};
  }
  // Each fetch gets a new service, so nothing carries over between the cases of a loop. Run
  // returns the finished result, and the service on this stack frame lives until then.
  FetchCatalogProductsResult Fetch() {
    CatalogService service(MakeClient(std::chrono::seconds(5)), server_->BaseUrl() + "/GOOGLE_PLAY.json",
                           std::chrono::seconds(5), Text(kKey),
                           std::make_shared<InAppPurchaseSettings>(builder_.Build()));
    return Run(service.FetchProducts());
  }

  InAppPurchaseSettings::Builder builder_;
};

TEST_F(CatalogServiceTest, SignedCatalogPassesInEitherCase) {
  for (bool upper : {false, true}) {
    SCOPED_TRACE(upper);
    // The second argument is a piece of raw JSON spliced into the document, which is why it ends
    // with a comma. The last one selects upper or lower case for the digest; both must verify. The
    // timestamp counts seconds.
    Answer(200, Signed(kTwoProducts, R"("generatedTimestamp":1700000000,)", upper));
    const auto result = Fetch();
    ASSERT_TRUE(result.IsSuccessful());
    ASSERT_EQ(result.CatalogProducts().size(), 2u);
    EXPECT_EQ(result.CatalogProducts()[0].ProductCode, Text("chips_1"));
    EXPECT_DOUBLE_EQ(result.CatalogProducts()[0].UsdAmount, 0.99);
    EXPECT_EQ(result.CatalogProducts()[1].ProductCode, Text("chips_2"));
    EXPECT_DOUBLE_EQ(result.CatalogProducts()[1].UsdAmount, 0);
    EXPECT_EQ(result.CatalogTimestamp(), core::TimeUtil::TimestampToDateTime(std::int64_t{1700000000}));
  }
}

TEST_F(CatalogServiceTest, MissingGenerationTimeIsNow) {
  const auto now = core::MakeDateTime(2025, 6, 1, 12);
  core::TimeUtil::SetOverrideDateTimeUtc(now);
  Answer(200, Signed(kTwoProducts));
  const auto result = Fetch();
  // The override is global and is cleared before the first assertion: a failing ASSERT leaves the
  // test at once and would hand the frozen time to later tests.
  core::TimeUtil::ClearOverrideDateTimeUtc();
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.CatalogTimestamp(), now);
}

TEST_F(CatalogServiceTest, DocumentFailures) {
  std::string tampered = Signed(kTwoProducts);
  // Changing the text after signing makes the digest stale. The search finds the product id
  // "com.kavrik.chips1", not the code "chips_1", and the replacement has the same six characters,
  // so the document still parses and fails on its digest alone.
  tampered.replace(tampered.find("chips1"), 6, "chipsX");
  // The cases show the order of the checks. A document with a digest but no catalog is reported as
  // empty and not as a digest failure, and the last case is signed properly, so it passes
  // verification and fails because its one entry is not a valid product.
  const struct {
    std::string name, body;
    FetchCatalogProductsError error;
    std::string messageStart;
  } cases[] = {
      {"tampered", tampered, FetchCatalogProductsError::InvalidDigest,
       "Invalid catalog digest. code=s3_catalog_failure"},
      {"no digest", std::string(R"({"catalog":)") + kTwoProducts + "}",
       FetchCatalogProductsError::InvalidDigest, "Precondition Failed!"},
      {"empty", "", FetchCatalogProductsError::EmptyResponse, "Catalog response is empty."},
      {"not an object", "[1,2]", FetchCatalogProductsError::InvalidResponse,
       "Could not parse the catalog response."},
      {"no catalog", R"({"digest":"00"})", FetchCatalogProductsError::EmptyResponse,
       "Catalog cannot be null.  "},
      {"no valid product", Signed(R"([{"name":"x"}])"), FetchCatalogProductsError::NoProducts, "NoProducts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(200, c.body);
    const auto result = Fetch();
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue(), c.error);
    // rfind with position 0 can match just at the start, so a result of 0 means "starts with". The
    // rest of the message is left open and printed on failure.
    EXPECT_EQ(result.ErrorInfo()->Message().rfind(c.messageStart, 0), 0u) << result.ErrorInfo()->Message();
  }
}

TEST_F(CatalogServiceTest, ATamperedCatalogueFailsWithoutShowingTheValidDigestOrTheData) {
  std::string tampered = Signed(kTwoProducts);
  tampered.replace(tampered.find("chips1"), 6, "chipsX");
  Answer(200, tampered);
  const auto result = Fetch();
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorValue(), FetchCatalogProductsError::InvalidDigest);
  // What the client computes over the tampered text: the digest a forger would copy from a log.
  const JsonValue document = core::Json::Deserialize(tampered);
  // The digest is computed over the catalog value written back to text, not over the raw response.
  // Serializing the parsed value here gives the same bytes, which the data_length check below
  // relies on.
  const std::string catalogText = core::Json::Serialize(*document.GetIf<JsonObject>()->Find("catalog"));
  std::string valid = Hmac(kKey, catalogText);
  std::string validUpper = valid;
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  for (char& c : validUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string& message = result.ErrorInfo()->Message();
  // The message may tell how long the data was, but must hold neither the text nor a product id
  // from it.
  EXPECT_NE(message.find("data_length=" + std::to_string(catalogText.size())), std::string::npos) << message;
  EXPECT_EQ(message.find(catalogText), std::string::npos) << message;
  EXPECT_EQ(message.find("chipsX"), std::string::npos) << message;
  // Both spellings are searched for, since verification accepts a digest in either case and a
  // logged one would be usable in both.
  for (const std::string& digest : {valid, validUpper}) {
    EXPECT_EQ(message.find(digest), std::string::npos) << message;
    EXPECT_EQ(CountLogs(digest), 0u) << "no log line, at any level, holds the valid digest";
  }
}

TEST_F(CatalogServiceTest, InvalidEntriesAreSkippedWithOneWarning) {
  // Four entries: a bare string, a valid one, one without product_id and another valid one. That
  // makes the "2 valid, 1 string, 1 invalid" of the warning, and the valid ones keep their order.
  Answer(200, Signed(R"(["text",{"product_code":"a","product_id":"pa"},{"product_code":"b"},
                     {"product_code":"c","product_id":"pc"}])"));
  const auto result = Fetch();
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.CatalogProducts().size(), 2u);
  EXPECT_EQ(result.CatalogProducts()[0].ProductCode, Text("a"));
  EXPECT_EQ(result.CatalogProducts()[1].ProductCode, Text("c"));
  EXPECT_NE(
      AllLogs().find("ParseProducts: 2 valid catalog products. 1 invalid JSON string products. 1 invalid "
                     "catalog products."),
      std::string::npos);
}

TEST_F(CatalogServiceTest, FailingServerIsRetriedThenRequestFailed) {
  Answer(500, "{}");
  const auto result = Fetch();
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorValue(), FetchCatalogProductsError::RequestFailed);
  EXPECT_NE(result.ErrorInfo()->Message().find("code=s3_catalog_failure, category=s3_request_failed"),
            std::string::npos);
  // The error of the last stage wraps a cause, so the reason for the failed request is not lost
  // behind the general code.
  EXPECT_NE(result.ErrorInfo()->InnerError(), nullptr);
  EXPECT_EQ(server_->RequestCount(), 4u);  // the first attempt and the default three retries
}

TEST_F(CatalogServiceTest, ADisposedWebClientStopsTheRetries) {
  auto webClient = MakeClient(std::chrono::seconds(5));
  // Disposed before the service is built, so the very first attempt is refused by the client. That
  // refusal ends the retry loop: the server sees no request and no retry is logged.
  webClient->Dispose();
  CatalogService service(webClient, server_->BaseUrl() + "/GOOGLE_PLAY.json", std::chrono::seconds(5),
                         Text(kKey), std::make_shared<InAppPurchaseSettings>(builder_.Build()));
  const auto result = Run(service.FetchProducts());
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorValue(), FetchCatalogProductsError::RequestFailed);
  EXPECT_NE(result.ErrorInfo()->Message().find("The web client has been disposed"), std::string::npos);
  EXPECT_EQ(server_->RequestCount(), 0u);
  EXPECT_EQ(CountLogs("retrying number"), 0u);
}

// The widely published HMAC-SHA256 example for this sentence and the key "key", which ties the
// digest code to an outside reference instead of to the signing helper used above.
TEST(CatalogDigest, KnownVectorAndChecks) {
  const std::string data = "The quick brown fox jumps over the lazy dog";
  EXPECT_TRUE(CatalogService::VerifyCatalog(
                  data, Text("F7BC83F430538424B13298E6AA6FB143EF4D59A14946175997479DBC2D1A3CD8"), Text("key"))
                  .IsSuccessful());
  EXPECT_TRUE(CatalogService::VerifyCatalog(
                  data, Text("f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8"), Text("key"))
                  .IsSuccessful());
  // Just the last digit differs, 9 for 8, so the comparison has to cover the whole digest.
  EXPECT_FALSE(
      CatalogService::VerifyCatalog(
          data, Text("F7BC83F430538424B13298E6AA6FB143EF4D59A14946175997479DBC2D1A3CD9"), Text("key"))
          .IsSuccessful());
  // A correct beginning is not enough: a shortened digest is refused.
  EXPECT_FALSE(CatalogService::VerifyCatalog(data, Text("F7BC83"), Text("key")).IsSuccessful());
  // A missing key is a verification failure with a message naming the key; the check is not
  // skipped.
  const auto noKey = CatalogService::VerifyCatalog(data, Text("00"), std::nullopt);
  ASSERT_FALSE(noKey.IsSuccessful());
  EXPECT_EQ(noKey.ErrorValue(), FetchCatalogProductsError::InvalidDigest);
  EXPECT_NE(noKey.ErrorInfo()->Message().find("key"), std::string::npos);
  EXPECT_FALSE(CatalogService::VerifyCatalog(std::string(), Text("00"), Text("key")).IsSuccessful());
}

// --- cache ---

class CatalogCacheTest : public ::testing::Test {
 protected:
  // Picks a random name so that parallel runs do not meet in one folder. The folder is not created
  // here, so a test starts without a cache.
  void SetUp() override {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("kavrik_catalog_" + std::to_string(random()));
  }
  // remove_all accepts a path that does not exist, so tests that never wrote a file end cleanly
  // too.
  void TearDown() override { fs::remove_all(folder_); }

  static CachedCatalog TwoItems() {
    CachedCatalog catalog;
    catalog.Items.emplace_back(Text("com.kavrik.chips1"));
    catalog.Items.back().ProductCode = "chips_1";
    catalog.Items.emplace_back(Text("com.kavrik.chips2"));
    catalog.Items.back().ProductCode = "chips_2";
    // The last argument is a fraction of a second. The caches store whole seconds, so the round
    // trip is expected to return 05:06:07 without it.
    catalog.CatalogTimestamp = core::MakeDateTime(2024, 3, 4, 5, 6, 7, 5000000);
    return catalog;
  }

  fs::path folder_;
};

TEST_F(CatalogCacheTest, FileAndPrefsCachesRoundTrip) {
  // Neither the folder nor its IAP subfolder exists yet, so Save has to create the path itself.
  FileCatalogSerializer file(folder_ / "IAP" / "cachedCatalog.json");
  PrefsCatalogSerializer prefs(std::make_shared<core::InMemoryPreferences>(), "IAPCatalogCache");
  // The casts give both pointers one type, without which the braced list could not be deduced. The
  // same steps then run against either storage.
  for (JsonCatalogSerializerCommon* serializer : {static_cast<JsonCatalogSerializerCommon*>(&file),
                                                  static_cast<JsonCatalogSerializerCommon*>(&prefs)}) {
    // Loading before the first save is an expected state with its own error value, distinct from a
    // cache that exists but cannot be read.
    const auto missing = serializer->Load();
    ASSERT_FALSE(missing.IsSuccessful());
    EXPECT_EQ(missing.ErrorValue(), CatalogSerializerError::NoCacheFound);
    EXPECT_EQ(missing.ErrorInfo()->Message(), "No cache found for the catalog.");

    ASSERT_TRUE(serializer->Save(TwoItems()).IsSuccessful());
    const auto loaded = serializer->Load();
    ASSERT_TRUE(loaded.IsSuccessful());
    ASSERT_EQ(loaded.SuccessValue().Items.size(), 2u);
    EXPECT_EQ(loaded.SuccessValue().Items[0].ToDictionary(), TwoItems().Items[0].ToDictionary());
    EXPECT_EQ(loaded.SuccessValue().Items[1].ToDictionary(), TwoItems().Items[1].ToDictionary());
    EXPECT_EQ(loaded.SuccessValue().CatalogTimestamp, core::MakeDateTime(2024, 3, 4, 5, 6, 7));
  }
}

TEST_F(CatalogCacheTest, SubscriptionsKeepTheirIntroductoryPricingThroughTheCache) {
  const JsonValue document = core::Json::Deserialize(
      R"({"product_code":"vip_week","product_id":"com.kavrik.vip","type":"subscription","subscription":true,)"
      R"("billing_period":{"unit_of_time":"Week","duration":1,)"
      R"("introductory_pricing":{"unit_of_time":"Day","duration":7,"type":"Free_Trial","price":0}}})");
  const auto product = CatalogProduct::FromDictionary(document.GetIf<JsonObject>());
  // The chain stops at the first absent part, so the dereferences below are valid.
  ASSERT_TRUE(product && product->BillingPeriod && product->BillingPeriod->IntroPricing);
  EXPECT_EQ(*product->BillingPeriod->IntroPricing,
            IntroductoryPricing(IntroductoryTypes::Free_Trial, UnitOfTimeTypes::Day, 7, 0));
  CachedCatalog catalog;
  catalog.Items.emplace_back(*product, std::nullopt);
  catalog.CatalogTimestamp = core::MakeDateTime(2024, 3, 4);
  FileCatalogSerializer file(folder_ / "cachedCatalog.json");
  ASSERT_TRUE(file.Save(catalog).IsSuccessful());
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded.IsSuccessful());
  ASSERT_EQ(loaded.SuccessValue().Items.size(), 1u);
  const PurchasableItem& item = loaded.SuccessValue().Items[0];
  // Equality covers the whole item. The changed copy at the end shows that the introductory offer
  // takes part in the comparison, without which this line would prove little about it.
  EXPECT_EQ(item, catalog.Items[0]);
  ASSERT_TRUE(item.CatalogInfo.has_value());
  EXPECT_EQ(item.CatalogInfo->BillingPeriod, product->BillingPeriod);

  PurchasableItem withoutOffer = catalog.Items[0];
  // Changes the copy's own billing period and leaves catalog.Items[0] as it was. Both equality and
  // the hash must notice the missing offer.
  withoutOffer.BillingPeriod->IntroPricing.reset();
  EXPECT_FALSE(withoutOffer == item);
  EXPECT_NE(withoutOffer.BillingPeriod->GetHashCode(), item.BillingPeriod->GetHashCode());
}

TEST_F(CatalogCacheTest, CatalogueProductFormKeepsItsKeyOrderAndLeavesOutWhatIsAbsent) {
  // Here product_code is present but a number, and "id" does not step in for it, unlike in a
  // document that lacks product_code. The offer has a unit but no duration, type or price, so it
  // is dropped while its billing period stays.
  const JsonValue document = core::Json::Deserialize(
      R"({"product_code":7,"id":"ignored","product_id":"com.kavrik.chips","name":"Chips","usd_amount":"0.99",)"
      R"("billing_period":{"unit_of_time":"month","duration":1,"introductory_pricing":{"unit_of_time":"Day"}}})");
  const auto product = CatalogProduct::FromDictionary(document.GetIf<JsonObject>());
  ASSERT_TRUE(product.has_value());
  EXPECT_FALSE(product->ProductCode.has_value());   // a number is no product code
  ASSERT_TRUE(product->BillingPeriod.has_value());  // a broken offer leaves the period without one
  EXPECT_FALSE(product->BillingPeriod->IntroPricing.has_value());
  std::vector<std::string> keys;
  for (const auto& [key, value] : product->AsDictionary()) keys.push_back(key);
  // The order is compared as well as the set, so moving a key in the written form fails here.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"name", "usd_amount", "game_sku_id", "product_id", "type", "category",
                                      "icon_url", "priority", "product_code", "subscription",
                                      "adjustments",  // reading always gives a map
                                      "billing_period"}));
  // A product without any data still writes ten keys: the twelve above less adjustments and
  // billing_period, which appear when they have a value.
  CatalogProduct bare;
  std::vector<std::string> bareKeys;
  for (const auto& [key, value] : bare.AsDictionary()) bareKeys.push_back(key);
  EXPECT_EQ(bareKeys.size(), 10u);  // no tags, metadata, adjustments or period
  const JsonObject form = product->AsDictionary();
  // The unit was read as "month" and is written in its canonical spelling "Month". The dropped
  // offer leaves no key behind.
  EXPECT_EQ(*form.Find("billing_period"), JsonValue(JsonObject{{"unit_of_time", "Month"}, {"duration", 1}}));
}

TEST_F(CatalogCacheTest, DamagedCacheIsUnknownAndBadItemsAreLeftOut) {
  const fs::path path = folder_ / "cachedCatalog.json";
  FileCatalogSerializer file(path);
  const struct {
    std::string text;
    bool loads;
  } cases[] = {
      {"not json", false}, {R"({"catalog":[]})", false}, {R"({"timestamp":5})", false}, {"[]", false}};
  // An ofstream does not create folders; without this the writes below would fail silently and
  // Load would find no file.
  fs::create_directories(folder_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(path) << c.text;
    const auto loaded = file.Load();
    ASSERT_FALSE(loaded.IsSuccessful());
    EXPECT_EQ(loaded.ErrorValue(), CatalogSerializerError::Unknown);
    EXPECT_EQ(loaded.ErrorInfo()->Message(), "Exception while loading the catalog.");
  }
  ASSERT_TRUE(file.Save(TwoItems()).IsSuccessful());
  // The input stream is a temporary that lives until the end of this full expression, so the
  // reading has to be finished within it.
  auto document = core::Json::Deserialize(std::string(
      (std::istreambuf_iterator<char>(std::ifstream(path).rdbuf())), std::istreambuf_iterator<char>()));
  auto* list = document.GetIf<core::JsonObject>()->Find("catalog")->GetIf<JsonValue::List>();
  // The foreign entry goes first, so loading must continue past it to find the two good items. A
  // bad item costs itself; a document of the wrong shape costs the whole load.
  list->insert(list->begin(), JsonValue("not an item"));
  std::ofstream(path, std::ios::trunc) << core::Json::Serialize(document);
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded.IsSuccessful());
  EXPECT_EQ(loaded.SuccessValue().Items.size(), 2u);
}

}  // namespace
}  // namespace kavrik::payments
