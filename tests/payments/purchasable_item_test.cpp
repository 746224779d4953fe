/*
 * Pins down how a PurchasableItem is built from a catalogue product, an optional store listing or
 * a JSON object, and how it is priced, compared and written back. The JSON tests build their input
 * as text, turn it into a map with Parse, hand a pointer to it to FromDictionary, then check both
 * the result and the log lines. Log lines gather in capture_, which comes from the base fixture,
 * so a loop that counts messages per case must clear it before the call under test.
 */
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "payments/purchasable_item.h"
#include "payments_test_util.h"

namespace kavrik::payments {
namespace {

using core::Json;
using core::JsonObject;
using core::JsonValue;
using core::logging::LogLevel;

class PurchasableItemTest : public testing::PaymentsLogTest {
 protected:
  // The result of GetIf is dereferenced unchecked, so the text must hold a JSON object; an array
  // or malformed text would break the test itself. Returning by value copies the object out before
  // the temporary parse result is destroyed.
  static JsonObject Parse(const std::string& text) { return *Json::Deserialize(text).GetIf<JsonObject>(); }

  // ProductId and Name differ from those of the store listings used below, so a test can tell
  // which source an item took its value from. No billing period is set here.
  static CatalogProduct Catalogue() {
    CatalogProduct product;
    product.ProductCode = "chips_1";
    product.Name = "Pile of chips";
    product.UsdAmount = 4.99;
    product.GameSkuId = 12;
    product.ProductId = "com.kavrik.chips1";
    product.Type = "consumable";
    product.Category = "chips";
    product.Priority = 3;
    product.Tags = TagList{"best"};
    product.Adjustments = AdjustmentList{{"chips", 5000}};
    return product;
  }
};

TEST_F(PurchasableItemTest, CatalogueProductIsPricedInUsdAndAStoreListingReplacesNamesAndPrices) {
  const PurchasableItem bare(Catalogue(), std::nullopt);
  EXPECT_EQ(bare.Currency, "USD");
  EXPECT_EQ(bare.DisplayPrice, "$4.99");
  EXPECT_DOUBLE_EQ(bare.PriceAmount, 4.99);
  EXPECT_FALSE(bare.Description.has_value());
  EXPECT_EQ(bare.Category(), "chips");
  EXPECT_EQ(bare.Priority(), 3);
  // Metadata must be present yet empty. The ASSERT stops the test before the next line would
  // dereference a missing value.
  ASSERT_TRUE(bare.Metadata.has_value());
  EXPECT_TRUE(bare.Metadata->empty());

  // The price text has a decimal comma and a trailing euro sign, which USD formatting of 4.99
  // would not give, so a match shows that the listing's text is used as it stands.
  const StoreProduct listing("store.chips1", "Chips", "Lots of chips", "4,99 €", "EUR", 4.99);
  const PurchasableItem listed(Catalogue(), listing);
  EXPECT_EQ(listed.Name, "Chips");
  EXPECT_EQ(listed.Description, "Lots of chips");
  EXPECT_EQ(listed.DisplayPrice, "4,99 €");
  EXPECT_EQ(listed.Currency, "EUR");
  // The two identifiers part ways here: ProductId is taken from the listing, while ProductCode
  // stays the catalogue's.
  EXPECT_EQ(listed.ProductId, "store.chips1");
  EXPECT_EQ(listed.ProductCode, "chips_1");
}

TEST_F(PurchasableItemTest, UsdDisplayPriceFollowsTheEnUsCurrencyFormat) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {{4.99, "$4.99"}, {0, "$0.00"}, {1000.5, "$1,000.50"}, {-2.5, "-$2.50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PurchasableItem::FormatUsd(c.amount), c.text);
  }
}

TEST_F(PurchasableItemTest, FromDictionaryReadsTheProductCodeAndRejectsIncompleteItems) {
  const struct {
    const char* name;
    const char* json;
    // A null product_code counts as absent and lets id step in, but one of the wrong type does
    // not: with the number 5 the item is rejected although id holds P1.
    std::optional<std::string> productCode;  // none: no item
  } cases[] = {
      {"product_code wins", R"({"product_code":"A","id":"B","product_id":"p"})", "A"},
      {"null product_code falls back to id", R"({"product_code":null,"id":"P1","product_id":"p"})", "P1"},
      {"missing product_code falls back to id", R"({"id":"P1","product_id":"p"})", "P1"},
      {"a number is no product code", R"({"product_code":5,"id":"P1","product_id":"p"})", std::nullopt},
      {"missing product id", R"({"product_code":"A"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    const JsonObject map = Parse(c.json);
    const auto item = PurchasableItem::FromDictionary(&map);
    if (c.productCode) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->ProductCode, *c.productCode);
    } else {
      EXPECT_EQ(item, nullptr);
      // A rejected item must leave exactly one warning, which holds per case because the capture
      // was cleared at the top of the loop.
      EXPECT_EQ(CountLogs(LogLevel::Warn, "PurchasableItem is not valid. PurchasableItem="), 1u);
    }
  }
  EXPECT_EQ(PurchasableItem::FromDictionary(nullptr), nullptr);
}

TEST_F(PurchasableItemTest, PriceAmountIsAnInvariantDecimalTextAndZeroWhenItDoesNotParse) {
  const struct {
    // Each text is spliced into the object as raw JSON. The inner quotes therefore matter: "7-"
    // arrives as a string whose trailing minus gives -7, while 2.5 arrives as a JSON number.
    const char* json;
    double amount;
    bool logged;
  } cases[] = {
      {R"("1,000.50")", 1000.5, false},
      {R"(" -3.25 ")", -3.25, false},
      {R"("7-")", -7, false},
      {"2.5", 2.5, false},
      {R"("abc")", 0, true},
      {R"("1.2.3")", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    capture_->Clear();
    const JsonObject map =
        Parse(std::string(R"({"product_code":"A","product_id":"p","price_amount":)") + c.json + "}");
    const auto item = PurchasableItem::FromDictionary(&map);
    // A price that does not parse does not reject the item: "1.2.3" still gives an item, priced 0,
    // with one error logged.
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->PriceAmount, c.amount);
    EXPECT_EQ(CountLogs(LogLevel::Error, "Could not convert"), c.logged ? 1u : 0u);
  }
}

TEST_F(PurchasableItemTest, DictionaryFormRoundTripsToAnEqualItem) {
  PurchasableItem item(Catalogue(), StoreProduct("store.chips1", "Chips", "desc", "$4.99", "USD", 4.99));
  item.Metadata = Parse(R"({"slot":2})");
  item.BillingPeriod = payments::BillingPeriod{UnitOfTimeTypes::Month, 1};
  const JsonObject map = item.ToDictionary();
  const auto back = PurchasableItem::FromDictionary(&map);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, item);
  // Equality leaves some fields out, as the next test shows, so a matching item alone would not
  // prove that these survived the trip.
  EXPECT_EQ(back->StoreInfo, item.StoreInfo);
  EXPECT_EQ(back->Adjustments, item.Adjustments);
  EXPECT_EQ(back->Tags, item.Tags);
}

TEST_F(PurchasableItemTest, EqualityIgnoresDescriptionAndCategoryButNotPriceOrPeriod) {
  const PurchasableItem base(Catalogue(), std::nullopt);
  PurchasableItem other = base;
  other.Description = "another description";
  other.CatalogInfo.reset();
  EXPECT_EQ(base, other);
  // Items that compare equal must hash alike, or hashed containers would treat them as different
  // keys.
  EXPECT_EQ(base.GetHashCode(), other.GetHashCode());

  PurchasableItem pricier = base;
  pricier.PriceAmount = 5.99;
  EXPECT_FALSE(base == pricier);

  PurchasableItem withPeriod = base;
  withPeriod.BillingPeriod = payments::BillingPeriod{UnitOfTimeTypes::Week, 1};
  EXPECT_FALSE(base == withPeriod);
}

// The catalogue writes the unit by name in any letter case; the cached form holds its value.
TEST_F(PurchasableItemTest, CatalogueBillingPeriodUnitsAreReadByName) {
  const struct {
    const char* unit;
    UnitOfTimeTypes expected;
  } cases[] = {{R"("MONTH")", UnitOfTimeTypes::Month}, {R"("month")", UnitOfTimeTypes::Month},
               {R"("YEAR")", UnitOfTimeTypes::Year},   {R"("week")", UnitOfTimeTypes::Week},
               {R"("Day")", UnitOfTimeTypes::Day},     {"3", UnitOfTimeTypes::Year}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const JsonObject map = Parse(std::string(R"({"product_code":"vip","billing_period":{"unit_of_time":)") +
                                 c.unit + R"(,"duration":2}})");
    const auto product = CatalogProduct::FromDictionary(&map);
    // Both levels are checked before the dereferences below, since a product can be read
    // successfully and still have no period.
    ASSERT_TRUE(product && product->BillingPeriod);
    EXPECT_EQ(product->BillingPeriod->UnitOfTime, c.expected);
    EXPECT_EQ(product->BillingPeriod->Duration, 2);
  }
  // The loop above never clears the capture, so this single count covers all of its cases,
  // including the numeric 3 that reads as Year.
  EXPECT_EQ(CountLogs(LogLevel::Error, "billing period"), 0u);
  // A unit that is not recognised costs only the period: the product is still returned, and the
  // one error names its product code.
  for (const char* unknown : {R"("fortnight")", "7", R"(null)"}) {
    SCOPED_TRACE(unknown);
    capture_->Clear();
    const JsonObject map =
        Parse(std::string(R"({"product_code":"vip.monthly","billing_period":{"unit_of_time":)") + unknown +
              R"(,"duration":1}})");
    const auto product = CatalogProduct::FromDictionary(&map);
    ASSERT_TRUE(product.has_value());
    EXPECT_FALSE(product->BillingPeriod.has_value());
    EXPECT_EQ(CountLogs(LogLevel::Error, "of product vip.monthly"), 1u);
  }
}

}  // namespace
}  // namespace kavrik::payments
