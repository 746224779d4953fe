#include <gtest/gtest.h>

#include "core/json/json.h"
#include "payments/stores/amazon_store.h"
#include "payments/stores/store_callback_reading.h"
#include "store_adapter_fixture.h"

namespace kavrik::payments {
namespace {

using platform::billing::AmazonBillingService;

std::vector<std::string> Ids(int count) {
  std::vector<std::string> ids;
  ids.reserve(count);

  for (int i = 0; i < count; ++i) ids.push_back("com.kavrik.item" + std::to_string(i));
  return ids;
}

class AmazonStoreTest : public testing::StoreAdapterTest {
 protected:
  std::shared_ptr<AmazonStore> Store() { return AmazonStore::Create(Dependencies()); }
  AmazonBillingService& Plugin() { return *plugins_->Amazon(); }
  std::size_t IdsIn(const testing::HeadlessBillingPlugins::Call& call) {
    return core::Json::Deserialize(Arg(call, 0)).GetIf<core::JsonValue::List>()->size();
  }
};

TEST_F(AmazonStoreTest, OnePluginObjectPerProcessEachStoreWithItsOwnCallbacks) {
  auto first = Store();
  auto second = Store();
  EXPECT_EQ(CallsOf("<init>").size(), 1u);
  const auto installed = CallsOf("setCallback");
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(Arg(installed[0], 0), first->GetCallbacksInString());
  EXPECT_EQ(Arg(installed[1], 0), second->GetCallbacksInString());
  auto started = second->Initialize();
  Frame();
  ASSERT_TRUE(started.IsCompleted());
  EXPECT_TRUE(started.Result().IsSuccessful());
  Plugin().Answers().SetDelivery(testing::CallbackKind::Initialization, testing::Delivery::Unreadable);
  auto unreadable = second->Initialize();
  Frame();
  ASSERT_TRUE(unreadable.IsCompleted());  // ended at once, not left to the time-out
  EXPECT_EQ(
      unreadable.Result().ErrorInfo()->Message().rfind("Amazon initialization callback was unreadable: ", 0),
      0u);
  second->Dispose();
  EXPECT_EQ(CallsOf("unbindService").size(), 1u);
  EXPECT_FALSE(Plugin().Bound());
}

TEST_F(AmazonStoreTest, ProductIdsGoInBatchesOfAHundred) {
  auto store = Store();
  for (const auto& id : Ids(250)) Plugin().AddListing({id, "Title " + id, "Desc", "$0.99", "", ""});
  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::Held);
  auto fetched = store->FetchStoreProducts(Ids(250));
  const auto asked = CallsOf("getItemSkus");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(IdsIn(asked[0]), 100u);
  EXPECT_EQ(IdsIn(asked[1]), 100u);
  EXPECT_EQ(IdsIn(asked[2]), 50u);
  ASSERT_EQ(Plugin().Answers().HeldCount(), 3u);

  for (int batch = 1; batch <= 3; ++batch) {
    SCOPED_TRACE(batch);
    Plugin().Answers().ReleaseHeld(1);
    Frame();
    EXPECT_EQ(fetched.IsCompleted(), batch == 3);
  }
  ASSERT_TRUE(fetched.Result().IsSuccessful());
  EXPECT_EQ(fetched.Result().StoreProducts()->size(), 250u);
  EXPECT_EQ((*fetched.Result().StoreProducts())[249].ProductId, Text("com.kavrik.item249"));

  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::NextFrame);
  Plugin().Call("getItemSkus", {std::string(R"(["com.kavrik.item1"])")});
  Frame();
  EXPECT_EQ(CountLogs("We got an unexpected batch in OnGetProductsCallback. Too many batches. "
                      "code=amazon_get_products_failure"),
            1u);
}

TEST_F(AmazonStoreTest, NoIdsEndAtOnceWithoutAskingThePlugin) {
  auto store = Store();
  auto fetched = store->FetchStoreProducts({});
  ASSERT_TRUE(fetched.IsCompleted());
  EXPECT_EQ(fetched.Result().ErrorValue(), FetchStoreProductsError::EmptyResponse);
  EXPECT_TRUE(CallsOf("getItemSkus").empty());
}

TEST_F(AmazonStoreTest, ALostBatchTimesOutAndFreesTheLockForTheNextFetch) {
  auto store = Store();
  Plugin().AddListing({"com.kavrik.chips", "Chips", "A pile", "$0.99", "", ""});
  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::Never);
  auto lost = store->FetchStoreProducts({"com.kavrik.chips"});
  Advance(std::chrono::seconds(5));
  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::NextFrame);
  auto next = store->FetchStoreProducts({"com.kavrik.chips"});
  Frame();
  EXPECT_EQ(CallsOf("getItemSkus").size(), 1u);  // the next fetch waits its turn
  EXPECT_FALSE(next.IsCompleted());
  Advance(std::chrono::seconds(5));
  ASSERT_TRUE(lost.IsCompleted());
  EXPECT_TRUE(lost.IsCanceled());
  EXPECT_EQ(CountLogs("Amazon FetchProducts timeout occurred, code=amazon_fetch_products_timeout."), 1u);
  EXPECT_EQ(CallsOf("getItemSkus").size(), 2u);
  Frame();
  ASSERT_TRUE(next.IsCompleted());
  ASSERT_TRUE(next.Result().IsSuccessful());
  EXPECT_EQ(next.Result().StoreProducts()->size(), 1u);
}

TEST_F(AmazonStoreTest, BatchFailuresAndDuplicateListings) {
  auto store = Store();
  Plugin().AddListing({"com.kavrik.chips", "Chips", "A pile", "$0.99", "", ""});
  Plugin().AddListing({"com.kavrik.plain", "", "", "", "", ""});  // empty texts are listed texts
  auto fetched = store->FetchStoreProducts({"com.kavrik.chips", "com.kavrik.chips", "com.kavrik.plain"});
  Frame();
  ASSERT_TRUE(fetched.Result().IsSuccessful());
  EXPECT_EQ(fetched.Result().StoreProducts()->size(), 2u);
  ASSERT_EQ(fetched.Result().InvalidStoreProducts()->size(), 1u);  // the second listing of the same product
  EXPECT_EQ((*fetched.Result().InvalidStoreProducts())[0].ProductId, Text("com.kavrik.chips"));

  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::Unreadable);
  auto unreadable = store->FetchStoreProducts({"com.kavrik.chips"});
  Frame();
  ASSERT_TRUE(unreadable.IsCompleted());
  EXPECT_EQ(unreadable.Result().ErrorValue(), FetchStoreProductsError::InvalidResponse);
  EXPECT_EQ(unreadable.Result().ErrorInfo()->Message(), "product response: null");

  Plugin().Answers().SetDelivery(testing::CallbackKind::Products, testing::Delivery::NextFrame);
  auto empty = store->FetchStoreProducts({"com.kavrik.unknown"});
  Frame();
  EXPECT_EQ(empty.Result().ErrorInfo()->Message().rfind("products was missing from: ", 0), 0u);
}

TEST_F(AmazonStoreTest, PurchaseOutcomes) {
  const struct {
    const char* name;
    AmazonBillingService::PurchaseOutcome outcome;
    std::string event;
    std::vector<std::string> messageParts;
  } cases[] = {
      {"bought", {}, "completed", {}},
      {"cancelled", {false, 0, "user left"}, "cancelled", {}},
      {"unexpected", {false, 10000, "crash"}, "cancelled", {}},
      {"refused",
       {false, 10008, "declined"},
       "failed",
       {"Amazon native purchase response failed", "ResponseCode=10008"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    purchaser_->events.clear();
    auto store = Store();
    const auto request = Request("com.kavrik.chips");
    const auto saved = Save(request);
    Plugin().QueuePurchase(c.outcome);
    auto purchase = store->Purchase(request);
    Frame();
    ASSERT_TRUE(purchase.IsCompleted());
    ASSERT_EQ(purchaser_->Kinds(), std::vector<std::string>{c.event});
    const auto& event = purchaser_->events[0];
    EXPECT_EQ(event.data.ProductId(), "com.kavrik.chips");
    if (c.event == "failed") {
      EXPECT_EQ(event.data.Failed()->Error, TransactionErrorType::PurchaseError);
      for (const auto& part : c.messageParts)
        EXPECT_NE(event.data.Failed()->ErrorMessage.find(part), std::string::npos) << part;
    }
    if (c.event == "completed") {
      EXPECT_EQ(event.passthrough->PurchaseRequestId, saved.PurchaseRequestId);
      EXPECT_EQ(event.data.Purchase()->Amazon->UserId, "amzn-user-1");
      // The same receipt again (getPurchases after a resume) is ignored in this process.
      store->OnResume();
      Frame();
      EXPECT_EQ(purchaser_->events.size(), 1u);
      EXPECT_EQ(CountLogs("has been completed"), 1u);
      auto finished = store->FinishPurchase(event.data);
      Frame();
      ASSERT_TRUE(finished.IsCompleted());
      EXPECT_TRUE(finished.Result().IsSuccessful());
      EXPECT_NE(Arg(CallsOf("consume").back(), 0).find(R"("fulfillment_result":"FULFILLED")"),
                std::string::npos);
    }
    store->Dispose();
    repository_->Remove(saved.PurchaseRequestId);
  }
}

TEST_F(AmazonStoreTest, WebStoreDataAsksForTheMarketplaceFirst) {
  const auto request = Request("com.kavrik.chips");
  Offer({request});
  auto store = Store();
  Plugin().SetUserData({true, "amzn-7", "DE", 0, ""});
  Plugin().Answers().SetDelivery(testing::CallbackKind::UserData, testing::Delivery::Held);
  auto data = store->GetVStoreData();
  auto second = store->GetVStoreData();
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result().ErrorInfo()->Message(), "GetUserData currently in process.");
  EXPECT_EQ(CallsOf("getUserData").size(), 1u);
  Plugin().Answers().ReleaseHeld();
  Frame();
  ASSERT_TRUE(data.IsCompleted());
  ASSERT_EQ(service_->countryAsked.size(), 1u);
  EXPECT_EQ(service_->countryAsked[0], (std::pair<std::string, std::string>{"EUR", "DEU"}));

  Plugin().Answers().SetDelivery(testing::CallbackKind::UserData, testing::Delivery::NextFrame);
  Plugin().SetUserData({true, "amzn-7", "Z9", 0, ""});
  auto invalid = store->GetVStoreData();
  Frame();
  ASSERT_TRUE(invalid.IsCompleted());
  ASSERT_EQ(service_->countryAsked.size(), 2u);
  EXPECT_EQ(service_->countryAsked[1].second, "");
  EXPECT_EQ(CountLogs("Invalid country code received from GetUserData(). Country code = Z9"), 1u);
}

TEST(RegionCodes, TwoLetterRegionsGetTheirThreeLetterCode) {
  const struct {
    const char* region;
    const char* iso3;
  } cases[] = {{"DE", "DEU"}, {"us", "USA"}, {"JP", "JPN"}, {"GB", "GBR"}, {"Z9", ""}, {"", ""}, {"DEU", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    EXPECT_EQ(ThreeLetterRegionCode(c.region), c.iso3);
  }
}

}  // namespace
}  // namespace kavrik::payments
