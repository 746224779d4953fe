#include <gtest/gtest.h>

#include "core/json/json.h"
#include "payments/service/additional_purchase_params.h"
#include "payments_test_util.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;

JsonObject Parse(const char* text) {
  auto value = core::Json::Deserialize(text);
  return *value.GetIf<JsonObject>();
}

class AdditionalPurchaseParamsTest : public testing::PaymentsLogTest {};

TEST_F(AdditionalPurchaseParamsTest, ReadsVendorsAndPlayerData) {
  const JsonObject answer = Parse(R"({
      "vendors":[{"name":"STRIPE","preferred":true,"metadata":{"k":1},"attributes":{"a":"b"},
                  "product_pricing":{"price":"1.99","total":"2.19"}},
                 {"name":"BRAINTREE"}, 5],
      "player_data":{"receipt_email":"p@x.io",
                     "saved_cards":[{"id":"c1","brand":"visa","card_number":"4242"}, "junk"]}})");
  const AdditionalPurchaseParams params("hash-1", answer);
  EXPECT_EQ(params.UserHash, std::optional<std::string>("hash-1"));
  ASSERT_EQ(params.Vendors.size(), 2u);
  EXPECT_EQ(params.Vendors[0].ToDictionary(), Parse(R"({"name":"STRIPE","preferred":true,"metadata":{"k":1},
      "attributes":{"a":"b"},"product_pricing":{"price":"1.99","total":"2.19"}})"));
  EXPECT_EQ(
      params.Vendors[1].ToDictionary(),
      Parse(R"({"name":"BRAINTREE","preferred":false,"metadata":{},"attributes":{},"product_pricing":{}})"));
  ASSERT_TRUE(params.StripeDisplayParams.has_value());
  EXPECT_EQ(params.StripeDisplayParams->Email(), "p@x.io");
  EXPECT_EQ(params.StripeDisplayParams->IconUrl(), "");
  ASSERT_NE(params.StripeDisplayParams->SavedCards(), nullptr);
  EXPECT_EQ(*params.StripeDisplayParams->SavedCards(),
            (std::vector<WebStoreCardInfo>{{"c1", "visa", "4242"}}));
}

TEST_F(AdditionalPurchaseParamsTest, EmptyAnswerGivesEmptyButPresentParameters) {
  const AdditionalPurchaseParams params(std::nullopt, JsonObject());
  EXPECT_TRUE(params.Vendors.empty());
  ASSERT_TRUE(params.StripeDisplayParams.has_value());
  EXPECT_TRUE(params.StripeDisplayParams->SavedCards()->empty());
  EXPECT_EQ(params.StripeDisplayParams->Email(), "");
}

TEST_F(AdditionalPurchaseParamsTest, NullInputsFailTheirChecks) {
  EXPECT_FALSE(StripeDisplayParameters::FromDictionary(nullptr).has_value());
  EXPECT_EQ(CountLogs("StripeDisplayParameters.FromDictionary: Input dictionary cannot be null"), 1u);
  const StripeDisplayParameters built(nullptr, "e");
  EXPECT_EQ(built.Email(), "e");
  EXPECT_EQ(CountLogs("StripeDisplayParameters: input saved cards cannot be null"), 1u);
}

TEST_F(AdditionalPurchaseParamsTest, CardKeySchemas) {
  const JsonObject server = Parse(R"({"id":"c1","brand":"amex","card_number":"0005"})");
  EXPECT_EQ(WebStoreCardInfo::FromDictionary(server, WebStoreCardInfo::ServerKeySchema),
            WebStoreCardInfo("c1", "amex", "0005"));
  EXPECT_EQ(WebStoreCardInfo::FromDictionary(server, WebStoreCardInfo::JsKeySchema),
            WebStoreCardInfo("c1", "amex", ""));
  EXPECT_EQ(WebStoreCardInfo("c1", "amex", "0005").ToDictionary(WebStoreCardInfo::JsKeySchema),
            Parse(R"({"id":"c1","brand":"amex","cardNumber":"0005"})"));
}

}  // namespace
}  // namespace kavrik::payments
