/*
 * Checks how store listings, fetch results, ISO date texts and subscription records are read,
 * compared and printed. JSON inputs go through Parse, which turns a literal into the object that a
 * FromDictionary call then reads, while Listing supplies one complete product to the listing
 * tests. The tests share no mutable state and can run in any order. Many of them pin down what a
 * missing value becomes, because the answer differs by field: a default, an absent value, or an
 * exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/json/json.h"
#include "core/util/exception.h"
#include "payments/iso_date.h"
#include "payments/stores/fetch_store_products_result.h"
#include "payments/stores/store_product.h"
#include "payments/stores/subscription_info.h"
#include "payments_test_util.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;

// The text must hold a JSON object, because the pointer from GetIf is dereferenced at once. An
// array or a bare number has no object to point to.
JsonObject Parse(const std::string& text) { return *core::Json::Deserialize(text).GetIf<JsonObject>(); }

// Builds an equal product on each call, so a test can change its own copy and compare it with a
// fresh one.
StoreProduct Listing() { return StoreProduct("p1", "Chips", "Lots", "$1.99", "USD", 1.99); }

TEST(StoreProductTest, EmptyOrAbsentCurrencyBecomesXXX) {
  // Text can be absent or present but empty, and both must end up as the same placeholder. The
  // dictionary case below reaches it by leaving the key out.
  for (const Text& currency : {Text(), Text("")}) {
    EXPECT_EQ(StoreProduct("p", "n", "d", "$1", currency, 1).Currency, "XXX");
  }
  EXPECT_EQ(StoreProduct::FromDictionary(Parse(R"({"productId":"p"})")).Currency, "XXX");
}

// Validation looks for absence, not emptiness: the row with an empty name is valid, and the row
// with std::nullopt is not. Currency never shows up among the missing fields, since it falls back
// to XXX.
TEST(StoreProductTest, ValidationNamesEachMissingField) {
  const struct {
    const char* name;
    StoreProduct product;
    bool valid;
    // One line per missing field, each ending in a newline, the last one included.
    std::string message;
    // The separator belongs to the sentence before it: a lone name error keeps its trailing space,
    // while the DisplayPrice sentence ends without one.
    std::string reason;
  } cases[] = {
      {"complete", Listing(), true, "", ""},
      {"empty name counts as present", StoreProduct("p", "", "d", "$1", "USD", 1), true, "", ""},
      {"absent name", StoreProduct("p", std::nullopt, "d", "$1", "USD", 1), false, "Name was null.\n",
       "Name is invalid. "},
      {"nothing", StoreProduct(), false,
       "Product Id was null.\nName was null.\nDescription was null.\nDisplayPrice was null.\n",
       "ProductId is invalid. Name is invalid. Description is invalid. DisplayPrice is invalid."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.product.IsValid(), c.valid);
    EXPECT_EQ(c.product.ValidationErrorInfo().Message(), c.message);
    EXPECT_EQ(c.product.GetErrorReasonString(), c.reason);
  }
}

TEST(StoreProductTest, MapFormRoundTripsUnderEitherSchema) {
  const StoreProductKeySchema simulator("product_id", "name", "description", "display_price", "currency",
                                        "price_amount");
  for (const StoreProductKeySchema* schema : {&StoreProduct::DefaultKeySchema, &simulator}) {
    SCOPED_TRACE(schema->ProductIdKey);
    const JsonObject map = Listing().ToDictionary(*schema);
    // The round trip alone would also pass if both directions ignored the schema. Looking for the
    // schema's own key in the map rules that out.
    EXPECT_TRUE(map.Contains(schema->DisplayPriceKey));
    const StoreProduct back = StoreProduct::FromDictionary(map, *schema);
    EXPECT_EQ(back, Listing());
    EXPECT_EQ(back.GetHashCode(), Listing().GetHashCode());
  }
  // A key that isn't in the map leaves a text field absent rather than empty, which is what lets
  // validation report it later. The numeric price has no absent form and becomes 0.
  const StoreProduct missing = StoreProduct::FromDictionary(Parse(R"({"productId":"p"})"));
  EXPECT_FALSE(missing.Name.has_value());
  EXPECT_EQ(missing.PriceAmount, 0);
}

TEST(StoreProductTest, EqualityAndHashFollowEveryField) {
  StoreProduct other = Listing();
  other.PriceAmount = 2.99;
  EXPECT_FALSE(other == Listing());
  // Starting again from a fresh listing undoes the price change, so the next comparison depends on
  // the description alone.
  other = Listing();
  other.Description.reset();
  EXPECT_FALSE(other == Listing());
  EXPECT_NE(other.GetHashCode(), Listing().GetHashCode());
  EXPECT_EQ(
      Listing().ToString(),
      "[ ProductId=p1, Name=Chips, Description=Lots, DisplayPrice=$1.99, Currency=USD, PriceAmount=1.99 ]");
}

TEST(StoreProductTest, FetchResultTextListsValidAndInvalidListings) {
  // The first list holds the valid listings and the second the invalid ones; the text prints both
  // in that order.
  const FetchStoreProductsResult success({Listing()}, {StoreProduct()});
  EXPECT_EQ(success.ToString(), "FetchStoreProductsResult: [ IsSuccessful = True, StoreProducts = [ " +
                                    Listing().ToString() + " ], InvalidStoreProducts = [ " +
                                    StoreProduct().ToString() + " ] ]");
  const FetchStoreProductsResult failure(FetchStoreProductsError::CouldNotReachStore, std::string("offline"));
  EXPECT_FALSE(failure.IsSuccessful());
  EXPECT_EQ(failure.ErrorValue(), FetchStoreProductsError::CouldNotReachStore);
  // After a failure the product list is absent, not empty, so callers can tell "no answer" from
  // "no products".
  EXPECT_FALSE(failure.StoreProducts().has_value());
  EXPECT_EQ(failure.ToString(), "FetchStoreProductsResult: [ IsSuccessful = False, ErrorInfo = " +
                                    failure.errorInfo()->ToString() + " ]");
}

// Each text goes through both parsers. The strict one wants all seven fraction digits, and the
// lenient one also takes fewer digits, none, or a bare date. Neither accepts an impossible day
// such as 30 February or trailing characters.
TEST(IsoDateTest, RoundTripFormIsExactAndTheLenientFormAcceptsShorterTexts) {
  // The last argument counts ten-millionths of a second, so 1234567 prints as .1234567 and 5000000
  // in the table below stands for half a second.
  const core::DateTime instant = core::MakeDateTime(2023, 4, 5, 6, 7, 8, 1234567);
  const struct {
    // A text without a zone is read as UTC, and an offset is converted: 08:07:08 at +02:00 is the
    // same instant as 06:07:08Z.
    const char* text;
    std::optional<core::DateTime> roundTrip;
    std::optional<core::DateTime> lenient;
  } cases[] = {
      {"2023-04-05T06:07:08.1234567Z", instant, instant},
      {"2023-04-05T06:07:08.1234567", instant, instant},
      {"2023-04-05T08:07:08.1234567+02:00", instant, instant},
      {"2023-04-05T06:07:08Z", std::nullopt, core::MakeDateTime(2023, 4, 5, 6, 7, 8)},
      {"2023-04-05T06:07:08.5Z", std::nullopt, core::MakeDateTime(2023, 4, 5, 6, 7, 8, 5000000)},
      {"2023-04-05", std::nullopt, core::MakeDateTime(2023, 4, 5)},
      {"2023-02-30T00:00:00.0000000Z", std::nullopt, std::nullopt},
      {"2023-04-05T06:07:08.1234567Zjunk", std::nullopt, std::nullopt},
      {"yesterday", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRoundTrip(c.text), c.roundTrip);
    EXPECT_EQ(ParseIso8601(c.text), c.lenient);
  }
  EXPECT_EQ(FormatRoundTrip(instant), "2023-04-05T06:07:08.1234567Z");
}

TEST(SubscriptionInfoTest, ReadsTheServiceObjectWithDefaultsForMissingValues) {
  const SubscriptionInfo info = SubscriptionInfo::FromDictionary(Parse(
      R"({"created_at":"not a date","expires_at":"2024-05-01T10:00:00Z","product_id":"sub1","vendor_id":"v",)"
      R"("playerId":"pl","original_transaction_id":"o1"})"));
  EXPECT_EQ(info.GameSkuId, -1);
  // An unreadable creation date falls back to the minimum date without an exception, unlike the
  // cancellation date tested below.
  EXPECT_EQ(info.CreatedAt, core::kMinDateTime);
  EXPECT_EQ(info.CancelledAt, core::kMinDateTime);
  EXPECT_EQ(info.ExpiresAt, core::MakeDateTime(2024, 5, 1, 10));
  EXPECT_EQ(info.ProductId, "sub1");
  // The vendor_id in the input does not fill this field, so it stays empty.
  EXPECT_EQ(info.Vid, "");

  EXPECT_EQ(SubscriptionInfo::FromDictionary(Parse(R"({"appId":42,"cancelled_at":null})")).GameSkuId, 42);
  EXPECT_EQ(SubscriptionInfo::FromDictionary(Parse(R"({"cancelled_at":"2024-01-02T03:04:05Z"})")).CancelledAt,
            core::MakeDateTime(2024, 1, 2, 3, 4, 5));
  // A cancellation date may be missing or null, but one that is present has to be a readable date
  // text. Neither a word nor a number is quietly turned into the minimum date.
  for (const char* bad : {R"({"cancelled_at":"soon"})", R"({"cancelled_at":17})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SubscriptionInfo::FromDictionary(Parse(bad)), core::FormatException);
  }
}

// Equality and hash leave the expiry date out, so a record with a new expiry still matches the old
// one. Code that has to notice a renewal must compare the date itself.
TEST(SubscriptionInfoTest, RecordsDifferingOnlyInDatesAreEqual) {
  SubscriptionInfo a;
  a.ProductId = "sub1";
  a.PlayerId = "pl";
  SubscriptionInfo b = a;
  b.ExpiresAt = core::MakeDateTime(2030, 1, 1);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.VendorId = "other";
  EXPECT_FALSE(a == b);
}

TEST(IntroductoryPricingTest, ReadsMemberNamesIgnoringCaseAndRoundTrips) {
  EXPECT_FALSE(IntroductoryPricing::FromDictionary(nullptr).has_value());
  // An empty object counts as no pricing at all, just like a null pointer. Once the object has
  // some members, a missing unit is an error, as the last loop shows.
  const JsonObject empty;
  EXPECT_FALSE(IntroductoryPricing::FromDictionary(&empty).has_value());

  const JsonObject names = Parse(R"({"unit_of_time":"month","type":"FREE_TRIAL"})");
  // The duration and price are missing from the input and become 0.
  EXPECT_EQ(IntroductoryPricing::FromDictionary(&names),
            IntroductoryPricing(IntroductoryTypes::Free_Trial, UnitOfTimeTypes::Month, 0, 0));

  // Enum values are written as numbers but read back from either numbers or names. The NaN price
  // shows that equality treats two NaN prices as equal; a plain floating-point comparison would
  // make the round trip below fail.
  const IntroductoryPricing pricing(IntroductoryTypes::Free_Trial, UnitOfTimeTypes::Week, 2, std::nan(""));
  const JsonObject map = pricing.AsDictionary();
  EXPECT_EQ(core::Json::Serialize(core::JsonValue(map)),
            R"({"unit_of_time":1,"duration":2,"type":0,"price":NaN})");
  EXPECT_EQ(IntroductoryPricing::FromDictionary(&map), pricing);

  // The three inputs fail for different reasons: no unit, an unknown unit, and an unknown type.
  for (const char* bad : {R"({"type":"free_trial"})", R"({"unit_of_time":"fortnight","type":"free_trial"})",
                          R"({"unit_of_time":"day","type":"discount"})"}) {
    SCOPED_TRACE(bad);
    const JsonObject badMap = Parse(bad);
    EXPECT_THROW(IntroductoryPricing::FromDictionary(&badMap), core::ArgumentException);
  }
}

}  // namespace
}  // namespace kavrik::payments
