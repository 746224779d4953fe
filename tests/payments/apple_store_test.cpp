/*
 * Runs AppleStore against a headless purchase library and checks what the store hands on. A call
 * goes from the store through the adapter to the library; purchase, product and receipt answers
 * take effect when a test runs Frame(), while the in-flight list and the country come back as
 * return values. The usual order is therefore to script the library, call the store, run a frame
 * and then read the fixture's purchaser_, service_, repository_ and tracker_.
 */
#include <gtest/gtest.h>

#include "payments/stores/apple_store.h"
#include "platform/billing/headless_apple_purchases.h"
#include "store_adapter_fixture.h"

namespace kavrik::payments {
namespace {

using platform::billing::HeadlessApplePurchases;

// The native library behind the adapter contract, as an Apple build would wire it.
class HeadlessAppleAdapter final : public IAppleStoreAdapter {
 public:
  // The test holds the same library through its own pointer, so it can queue outcomes and read the
  // call log while the store drives the object through this adapter.
  explicit HeadlessAppleAdapter(std::shared_ptr<HeadlessApplePurchases> library)
      : library_(std::move(library)) {}
  void Initialize(const std::string& name, const std::string& callbacks) override {
    library_->Initialize(name, callbacks);
  }
  void PostInitialize() override { library_->PostInitialize(); }
  void GetProducts(const std::string& ids) override { library_->GetProducts(ids); }
  void Purchase(const std::string& productId, const std::string& requestId) override {
    library_->Purchase(productId, requestId);
  }
  void RefreshReceipt(bool userAsked) override { library_->RefreshReceipt(userAsked); }
  void FinishPurchase(const std::string& transactionId) override { library_->FinishPurchase(transactionId); }
  std::optional<std::string> GetInflightPurchases() override { return library_->GetInflightPurchases(); }
  void UnregisterCallbacks() override { library_->UnregisterCallbacks(); }
  std::optional<std::string> GetCountryOfPurchase() override { return library_->GetCountryOfPurchase(); }

 private:
  std::shared_ptr<HeadlessApplePurchases> library_;
};

class AppleStoreTest : public testing::StoreAdapterTest {
 protected:
  // Without an argument the adapter wraps library_, so stores made one after another in a test
  // share its queued outcomes and call log. Passing an adapter replaces the library side and
  // leaves the other dependencies as they are.
  std::shared_ptr<AppleStore> Store(const std::shared_ptr<IAppleStoreAdapter>& adapter = nullptr) {
    auto store = AppleStore::Create(Dependencies(),
                                    adapter ? adapter : std::make_shared<HeadlessAppleAdapter>(library_),
                                    AppleStore::AppleStoreType::IOS);
    // The tests read the store's state, not its start's task.
    (void)store->Initialize();
    return store;
  }
  std::shared_ptr<HeadlessApplePurchases> library_ = std::make_shared<HeadlessApplePurchases>();
};

TEST_F(AppleStoreTest, TransactionStatesBecomeRecords) {
  using Outcome = HeadlessApplePurchases::PurchaseOutcome;
  // An outcome is transaction state, error code, error domain and message. State 2 is a failure,
  // and code 2 counts as a cancellation only together with SKErrorDomain: the same code from
  // NSURLErrorDomain becomes "failed" with all three values in its message. The ends column tells
  // whether the purchase task is complete after one frame; purchasing, deferred and the unknown
  // state 7 leave it open.
  const struct {
    const char* name;
    Outcome outcome;
    std::vector<std::string> events;
    bool ends;
    std::string message;
  } cases[] = {
      {"purchasing", {0, 0, "", ""}, {}, false, ""},
      {"purchased", {1, 0, "", ""}, {"completed"}, true, ""},
      {"restored", {3, 0, "", ""}, {"completed"}, true, ""},
      {"deferred", {4, 0, "", ""}, {"pending_approval"}, false, ""},
      {"cancelled", {2, 2, "SKErrorDomain", "cancelled"}, {"cancelled"}, true, ""},
      {"failed elsewhere",
       {2, 2, "NSURLErrorDomain", "offline"},
       {"failed"},
       true,
       "SKError=2, Domain=NSURLErrorDomain, Message=offline"},
      {"not allowed",
       {2, 4, "SKErrorDomain", "parental"},
       {"failed"},
       true,
       "SKError=4, Domain=SKErrorDomain, Message=parental"},
      {"unknown state", {7, 0, "", ""}, {}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The purchaser is shared by the cases, so events of the previous one would be counted in this
    // one.
    purchaser_->events.clear();
    auto store = Store();
    const auto request = Request("com.kavrik.chips");
    Save(request);
    library_->QueuePurchase(c.outcome);
    auto purchase = store->Purchase(request);
    Frame();
    EXPECT_EQ(purchaser_->Kinds(), c.events);
    EXPECT_EQ(purchase.IsCompleted(), c.ends);
    // Just the failed cases carry a message. The assertion guards the index below, since an empty
    // event list would make events[0] undefined.
    if (!c.message.empty()) {
      ASSERT_FALSE(purchaser_->events.empty());
      EXPECT_EQ(purchaser_->events[0].data.Failed()->Error, TransactionErrorType::PurchaseError);
      EXPECT_EQ(purchaser_->events[0].data.Failed()->ErrorMessage, c.message);
    }
    // The library outlives the case, so the store is disposed before the next one is created on
    // it.
    store->Dispose();
  }
  // Counted over the whole table: the unknown state logs once and no other case adds such a line.
  EXPECT_EQ(CountLogs("Unrecognized iOS transactionState=7"), 1u);
}

TEST_F(AppleStoreTest, PruningKeepsAssociatedRequestsAndThoseOfProductsInFlight) {
  auto store = Store();
  const auto associated = Save(Request("com.kavrik.sold"));
  // The link to a transaction is what keeps this request, because its product is not in the
  // payment queue.
  repository_->Associate(associated.PurchaseRequestId, "1000000-old");
  library_->QueuePurchase({0, 0, "", ""});  // still in the payment queue
  (void)store->Purchase(Request("com.kavrik.flying"));
  // A separate request object for the product already in the queue. It survives although it is not
  // the object given to Purchase, as the in-flight check goes by product id.
  const auto flying = Save(Request("com.kavrik.flying"));
  const auto stale = Save(Request("com.kavrik.stale"));
  EXPECT_TRUE(store->IsPurchaseInflight("com.kavrik.flying"));
  EXPECT_FALSE(store->IsPurchaseInflight("com.kavrik.stale"));

  store->PruneNonInflightPassthroughData();
  EXPECT_EQ(CountLogs("Deleting passthrough data because it is not in the native queue"), 1u);
  // A second repository reads the stored data afresh, which shows that the deletion was written
  // and not just made in memory.
  const auto reloaded = MakeRepository();  // what the file now holds
  EXPECT_TRUE(reloaded->FindByPurchaseRequestId(associated.PurchaseRequestId).has_value());
  EXPECT_TRUE(reloaded->FindByPurchaseRequestId(flying.PurchaseRequestId).has_value());
  EXPECT_FALSE(reloaded->FindByPurchaseRequestId(stale.PurchaseRequestId).has_value());
  ASSERT_FALSE(tracker_->counts.empty());
  EXPECT_EQ(tracker_->counts.back(), (Taxonomy{"synchronize_purchase_requests", "delete",
                                               Transaction::GetSanitizedProductId(Text("com.kavrik.stale")),
                                               std::nullopt, std::nullopt}));
}

TEST_F(AppleStoreTest, UnreadableInflightListPrunesNothing) {
  auto store = Store();
  const auto saved = Save(Request("com.kavrik.chips"));
  // For both answers IsPurchaseInflight gives false although the queue's content is unknown.
  // Pruning must not take that false as proof that a product is gone, or a failed query would
  // delete the saved request.
  for (auto answer : {HeadlessApplePurchases::InflightAnswer::Unreadable,
                      HeadlessApplePurchases::InflightAnswer::StatusFalse}) {
    library_->SetInflightAnswer(answer);
    EXPECT_FALSE(store->IsPurchaseInflight("com.kavrik.chips"));
    store->PruneNonInflightPassthroughData();
    EXPECT_TRUE(repository_->FindByPurchaseRequestId(saved.PurchaseRequestId).has_value());
  }
  library_->SetInflightAnswer(HeadlessApplePurchases::InflightAnswer::Readable);
  store->PruneNonInflightPassthroughData();  // an empty queue keeps every request
  EXPECT_TRUE(repository_->FindByPurchaseRequestId(saved.PurchaseRequestId).has_value());
}

TEST_F(AppleStoreTest, ProductsAndWebStoreData) {
  // The localized price has a decimal comma, the last field a decimal point; the expected amount
  // is 0.99.
  library_->AddProduct({"com.kavrik.chips", "Chips", "A pile", "0,99 €", "EUR", "0.99"});
  auto store = Store();
  // The library knows one of the two ids, so the listing succeeds with a single product instead of
  // failing.
  auto listed = store->FetchStoreProducts({"com.kavrik.chips", "com.kavrik.gold"});
  Frame();
  ASSERT_TRUE(listed.IsCompleted());
  ASSERT_EQ(listed.Result().StoreProducts()->size(), 1u);
  EXPECT_DOUBLE_EQ((*listed.Result().StoreProducts())[0].PriceAmount, 0.99);
  // Entry 0 stems from setting up the store. The ids are joined by commas in the order asked.
  EXPECT_EQ(library_->Calls()[1], "GetProducts:com.kavrik.chips,com.kavrik.gold");

  Offer({Request("com.kavrik.chips")});
  library_->SetCountry("FRA");
  auto native = store->GetVStoreData();
  ASSERT_TRUE(native.IsCompleted());
  EXPECT_EQ(native.Result().CountryOfPurchase(), Text("FRA"));
  // The native country is enough, so the service is not asked for one.
  EXPECT_TRUE(service_->countryAsked.empty());

  // An adapter without a library has no country to give. The store then asks the service, passing
  // the currency EUR.
  auto inert = Store(std::make_shared<AppleStoreAdapter>(nullptr));
  auto fallback = inert->GetVStoreData();
  ASSERT_TRUE(fallback.IsCompleted());
  ASSERT_EQ(service_->countryAsked.size(), 1u);
  EXPECT_EQ(service_->countryAsked[0].first, "EUR");
}

TEST_F(AppleStoreTest, OnlyAUserAskedRefreshRaisesTheRestoreEvent) {
  auto store = Store();
  // A restore started here counts as asked for by the user: one reclaim with the receipt and one
  // restore event. The refresh with false further down adds a second reclaim but no second event.
  store->RestorePurchases();
  Frame();
  ASSERT_EQ(purchaser_->restores.size(), 1u);
  EXPECT_TRUE(purchaser_->restores[0].first);
  ASSERT_EQ(service_->reclaimed.size(), 1u);
  EXPECT_EQ(service_->reclaimed[0], "MIIT-app-receipt");
  library_->RefreshReceipt(false);  // the library refreshing on its own
  Frame();
  EXPECT_EQ(service_->reclaimed.size(), 2u);
  EXPECT_EQ(purchaser_->restores.size(), 1u);
}

// Disposed while its restore waits to retry on the manual clock: no further reclaim leaves and no
// restore event is raised.
TEST_F(AppleStoreTest, DisposeStopsTheRestoreRetries) {
  class RefusingReclaims final : public testing::AcceptingService {
   public:
    // The receipt is recorded before the refusal, so the length of reclaimed is the number of
    // attempts. The task is already complete when returned, and its error is what makes the store
    // want to retry.
    ResultTask<RestorePurchasesResult> Reclaim(const OptionalText& receipt,
                                               const std::optional<core::JsonValue::List>&) override {
      reclaimed.push_back(receipt.value_or(""));
      return platform::Task<RestorePurchasesResult>::FromResult(
          RestorePurchasesResult(core::Result<>::Error(core::AnyValue(), "refused").ErrorInfo()));
    }
  };
  const auto refusing = std::make_shared<RefusingReclaims>();
  // Created by hand because Store() has no parameter for a service.
  auto store = AppleStore::Create(Dependencies(refusing), std::make_shared<HeadlessAppleAdapter>(library_),
                                  AppleStore::AppleStoreType::IOS);
  // The tests read the store's state, not its start's task.
  (void)store->Initialize();
  store->RestorePurchases();
  Frame();
  ASSERT_EQ(refusing->reclaimed.size(), 1u);
  store->Dispose();
  // Fifty seconds pass on the manual clock, with a frame after each, so a retry that was still
  // scheduled would have the chance to run and be counted.
  for (int i = 0; i < 50; ++i) {
    Advance(std::chrono::seconds(1));
    Frame();
  }
  EXPECT_EQ(refusing->reclaimed.size(), 1u);
  EXPECT_TRUE(purchaser_->restores.empty());
}

TEST_F(AppleStoreTest, FinishFailureReportsTheFirstCodePresent) {
  auto store = Store();
  // With an empty error code the message takes its place after "ErrorCode=" in the log.
  library_->SetFinishFails("", "only a message");
  auto finished = store->FinishPurchase(
      TransactionData("p", TransactionState::Completed, nullptr,
                      std::make_shared<TransactionData::PurchaseData>("10000001", "r", "d")));
  EXPECT_TRUE(finished.Result().IsSuccessful());  // never waits for the native side
  Frame();
  EXPECT_EQ(CountLogs("Finish purchase failed with ErrorCode=only a message"), 1u);
  // Without purchase data there is no transaction id, so the call fails at once and its task
  // already holds the error.
  EXPECT_EQ(store->FinishPurchase(TransactionData("p", TransactionState::Completed))
                .Result()
                .ErrorInfo()
                ->Message(),
            "Unable to Finish Transaction. TransactionId was not available.");
}

}  // namespace
}  // namespace kavrik::payments
