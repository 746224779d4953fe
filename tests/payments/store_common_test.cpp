/*
 * Exercises StoreCommon through a small subclass whose own store operations are scripted. A
 * product fetch asks the catalogue, then the store's listings, and joins the two, falling back on
 * items the purchaser already holds. Purchases and finishes wait in task sources, found by product
 * id and by finish id, until a matching record or result ends them. Native callbacks arrive
 * through a bridge reached as a single instance, so the tests that fill or use it depend on what
 * is registered there, and the fixture resets the engine before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "core/engine/plugin_callback_bridge.h"
#include "core/storage/in_memory_preferences.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/store_common.h"
#include "payments_test_util.h"
#include "platform/engine/engine.h"
#include "unscripted_service.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;
using core::logging::LogLevel;
using StoreTask = platform::Task<FetchStoreProductsResult>;

// FetchProducts hands out the task of `next`, which stays open until the test sets a result, so
// the test decides when a fetch moves on. A source takes one result; a test that wants another
// pending fetch has to replace it.
class ScriptedCatalog : public CatalogServiceBase {
 public:
  platform::TaskCompletionSource<FetchCatalogProductsResult> next;
  int calls = 0;
  platform::Task<FetchCatalogProductsResult> FetchProducts() override {
    ++calls;
    return next.Task();
  }
  FetchCatalogProductsResult ParseProducts(const std::optional<std::string>&,
                                           const net::WebResult&) override {
    return FetchCatalogProductsResult(FetchCatalogProductsError::InvalidResponse, std::nullopt);
  }
};

class RecordingService : public testing::UnscriptedService {
 public:
  // Locale first and currency second, in the order of InitializePurchase's parameters.
  std::vector<std::pair<OptionalText, OptionalText>> initialized;
  ResultTask<InAppPurchaseServiceResult> InitializePurchase(
      const std::shared_ptr<const PurchaseRequest>&, const OptionalText& locale, const OptionalText& currency,
      const std::optional<TextList>&, const OptionalText&, const OptionalText&) override {
    initialized.emplace_back(locale, currency);
    return platform::Task<InAppPurchaseServiceResult>::FromResult(InAppPurchaseServiceResult(JsonObject()));
  }
};

// The store's own operations are scripted; everything under test is StoreCommon's.
class TestStore : public StoreCommon {
 public:
  using StoreCommon::StoreCommon;
  // Answers for FetchStoreProducts, used from the front. A test whose fetch gets as far as the
  // store must queue at least one, because front() on an empty deque is undefined.
  std::deque<std::function<StoreTask()>> listings;
  std::vector<std::string> callbacks;

  std::string StorePrefix() const override { return "simulation_"; }
  std::shared_ptr<TransactionFactoryBase> TransactionFactory() const override { return nullptr; }
  platform::Task<core::Result<>> Initialize() override { return Done(); }
  bool PostInitialize() override { return true; }
  void Dispose() override { UnregisterCallbacks(); }
  StoreTask FetchStoreProducts(const std::vector<std::string>&) override {
    auto answer = listings.front();
    // The last answer stays and repeats: with A and B queued, three calls give A, B, B. The
    // function is copied out first, since popping destroys the queued one.
    if (listings.size() > 1) listings.pop_front();
    return answer();
  }
  platform::Task<core::Result<>> Purchase(const RequestPtr&,
                                          const std::optional<AdditionalPurchaseParams>&) override {
    return Done();
  }
  platform::Task<core::Result<>> FinishPurchase(const TransactionData&) override { return Done(); }
  void OnResume() override {}
  void OnInitializationCallback(const CallbackResult&) override { callbacks.push_back("init"); }
  void OnGetProductsCallback(const CallbackResult&) override { callbacks.push_back("products"); }
  // Keeps the result's text after the prefix, so a test can tell both which callback was reached
  // and that a result came with it.
  void OnPurchaseCallback(const CallbackResult& r) override {
    callbacks.push_back("purchase:" + r.ToString());
  }
  void OnRestorePurchaseCallback(const CallbackResult&) override { callbacks.push_back("restore"); }
  void OnFinishPurchaseCallback(const CallbackResult&) override { callbacks.push_back("finish"); }

 private:
  static platform::Task<core::Result<>> Done() {
    return platform::Task<core::Result<>>::FromResult(core::Result<>::Success());
  }
};

CatalogProduct Product(const std::string& code, const std::string& id) {
  CatalogProduct product;
  product.ProductCode = code;
  product.ProductId = id;
  return product;
}

// Currency and amount are the same for every listing, so tests tell listings apart by id and
// display price.
StoreProduct Listing(const std::string& id, const std::string& price) {
  return StoreProduct(id, "Name " + id, "Desc", price, "EUR", 1.5);
}

// Builds the store over recording fakes and an in-memory repository. Settings are fixed once SetUp
// has run, so changing builder_ in a test body does not affect store_.
class StoreCommonTest : public testing::PaymentsLogTest {
 protected:
  void SetUp() override {
    PaymentsLogTest::SetUp();
    platform::Engine::Instance().ResetForTests();
    // Has to come before Build() below. Without retries, a failed answer settles the fetch at once
    // and the tests can read its result without advancing time.
    builder_.StoreCatalogMaxRetries = 0;
    auto io = std::make_shared<PreferencesIOService>("", std::make_shared<core::InMemoryPreferences>());
    repository_ = std::make_shared<PassthroughDataRepository>(io, "passthrough_data_repository");
    store_ = std::make_shared<TestStore>(
        StoreDependencies{purchaser_, service_, std::make_shared<InAppPurchaseSettings>(builder_.Build()),
                          repository_, tracker_, catalog_});
  }
  void TearDown() override {
    // The fixture lets go of its store before resetting the engine, the reverse of the order in
    // SetUp.
    store_.reset();
    platform::Engine::Instance().ResetForTests();
    PaymentsLogTest::TearDown();
  }

  std::shared_ptr<testing::RecordingPurchaser> purchaser_ = std::make_shared<testing::RecordingPurchaser>();
  std::shared_ptr<RecordingService> service_ = std::make_shared<RecordingService>();
  std::shared_ptr<testing::CountingTracker> tracker_ = std::make_shared<testing::CountingTracker>();
  std::shared_ptr<ScriptedCatalog> catalog_ = std::make_shared<ScriptedCatalog>();
  std::shared_ptr<PassthroughDataRepository> repository_;
  InAppPurchaseSettings::Builder builder_;
  std::shared_ptr<TestStore> store_;
};

// Two fetches made while the catalogue is still pending lead to one catalogue call, and its single
// answer completes both.
TEST_F(StoreCommonTest, ConcurrentFetchesShareOneCatalogueFetch) {
  store_->listings.push_back([] { return StoreTask::FromResult(FetchStoreProductsResult({}, {})); });
  const auto first = store_->FetchProducts();
  const auto second = store_->FetchProducts();
  EXPECT_EQ(catalog_->calls, 1);
  catalog_->next.TrySetResult(FetchCatalogProductsResult({Product("a", "pa")}, core::DateTime{}));
  ASSERT_TRUE(first.IsCompleted());
  ASSERT_TRUE(second.IsCompleted());
  // The lists hold pointers, so equality here means that both callers got the same item objects,
  // not equal copies.
  EXPECT_EQ(first.Result().PurchasableItems(), second.Result().PurchasableItems());
  // A new, open source for the next fetch. The count then going to 2 shows that sharing ends with
  // the finished fetch and its result is not reused.
  catalog_->next = {};
  // Only the catalog's call count is checked here, not the fetch's task.
  (void)store_->FetchProducts();
  EXPECT_EQ(catalog_->calls, 2);
}

// The catalogue has pa, pb and pc, while the store lists only pa, twice. The first pa listing,
// "1", wins and the duplicate is logged; pb keeps the "$9" listing the purchaser already had; pc
// has no listing from either source.
TEST_F(StoreCommonTest, ListingsAreJoinedAndMissingOnesKeepTheEarlierListing) {
  PurchasableItem earlier(Product("b", "pb"), Listing("pb", "$9"));
  purchaser_->SetPurchasableItemsByProductId({{"pb", std::make_shared<const PurchasableItem>(earlier)}});
  store_->listings.push_back([] {
    return StoreTask::FromResult(FetchStoreProductsResult({Listing("pa", "1"), Listing("pa", "2")}, {}));
  });
  const auto task = store_->FetchProducts();
  catalog_->next.TrySetResult(FetchCatalogProductsResult(
      {Product("a", "pa"), Product("b", "pb"), Product("c", "pc")}, core::DateTime{}));
  const auto& result = task.Result();
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.Status(), PurchasableItemsStatus::Successful);
  ASSERT_EQ(result.PurchasableItems().size(), 3u);
  EXPECT_EQ(result.PurchasableItems()[0]->DisplayPrice, Text("1"));
  EXPECT_EQ(result.PurchasableItems()[1]->DisplayPrice, Text("$9"));
  EXPECT_FALSE(result.PurchasableItems()[2]->StoreInfo.has_value());
  // pb counts as invalid although it still shows a price, because the store did not list it this
  // time.
  EXPECT_EQ(result.InvalidProductIds(), (std::vector<std::string>{"pb", "pc"}));
  EXPECT_EQ(CountLogs("code=duplicate_store_products"), 1u);
  ASSERT_FALSE(tracker_->counts.empty());
  // Three items in all, one listed by the store and two not.
  EXPECT_EQ(tracker_->counts.back(), (Taxonomy{"get_products", "succeed", "3", "1", "2"}));
}

// Both the catalogue and the store fail, yet the fetch succeeds with the purchaser's items. The
// status, not IsSuccessful(), tells the caller that store data is missing. The default-constructed
// item is dropped, which leaves only pa.
TEST_F(StoreCommonTest, FailuresFallBackToWhatThePurchaserHas) {
  purchaser_->SetPurchasableItems({std::make_shared<const PurchasableItem>(Product("a", "pa"), std::nullopt),
                                   std::make_shared<PurchasableItem>()});
  store_->listings.push_back([] {
    return StoreTask::FromResult(
        FetchStoreProductsResult(FetchStoreProductsError::CouldNotReachStore, "offline"));
  });
  const auto task = store_->FetchProducts();
  catalog_->next.TrySetResult(
      FetchCatalogProductsResult(FetchCatalogProductsError::InvalidDigest, "bad digest"));
  const auto& result = task.Result();
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.Status(), PurchasableItemsStatus::StoreProductsNotFetched);
  ASSERT_EQ(result.PurchasableItems().size(), 1u);
  EXPECT_EQ(result.PurchasableItems()[0]->ProductId, Text("pa"));
  EXPECT_EQ(CountLogs(LogLevel::Error, "Catalog fetch products task failed, error value=InvalidDigest"), 1u);
  EXPECT_EQ(CountLogs(LogLevel::Warn, "Fetchching store products connectivity issues - offline"), 1u);
  // The catalogue's failure is counted before the store's.
  ASSERT_EQ(tracker_->counts.size(), 3u);
  EXPECT_EQ(tracker_->counts[0], (Taxonomy{"get_products", "failed", "catalog_products_not_found",
                                           "InvalidDigest", std::nullopt}));
  EXPECT_EQ(tracker_->counts[1], (Taxonomy{"get_products", "failed", "store_products_not_found",
                                           "CouldNotReachStore", std::nullopt}));
}

// Covers which states end a waiting purchase. Pending ends it, while PendingApproval, Warning and
// Unknown leave it waiting for a later record.
TEST_F(StoreCommonTest, OnlyFinalRecordsEndAWaitingPurchase) {
  const struct {
    TransactionState state;
    bool ends;
  } cases[] = {{TransactionState::Unknown, false}, {TransactionState::PendingApproval, false},
               {TransactionState::Warning, false}, {TransactionState::Failed, true},
               {TransactionState::Pending, true},  {TransactionState::Cancelled, true},
               {TransactionState::Completed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    StoreCommon::Source source;
    // True means that a new wait was started. The second call for the same product returns false
    // and hands back the wait already there.
    EXPECT_TRUE(store_->CreateOrGetPurchaseTaskForProductId("pa", source));
    StoreCommon::Source again;
    EXPECT_FALSE(store_->CreateOrGetPurchaseTaskForProductId("pa", again));
    EXPECT_EQ(again.Task().Status(), source.Task().Status());
    const TransactionData record("pa", c.state);
    EXPECT_EQ(store_->CheckAndCompletePurchaseTask(&record), c.ends);
    EXPECT_EQ(source.Task().IsCompleted(), c.ends);
    // Ending a purchase also removes its source, so the product can be bought again; a state that
    // does not end it leaves the source in place.
    EXPECT_EQ(store_->GetPurchaseCompletionSourceForProductId(std::string("pa")).has_value(), !c.ends);
    const TransactionData completed("pa", TransactionState::Completed);
    // All rows use "pa", so a wait that is still open is completed here. Left behind, it would
    // make the next row's first call return false.
    if (!c.ends) {
      EXPECT_TRUE(store_->CheckAndCompletePurchaseTask(&completed));
    }
  }
  // A final record for a product nobody waits for, and a null record, both report that nothing was
  // completed.
  const TransactionData other("pz", TransactionState::Completed);
  EXPECT_FALSE(store_->CheckAndCompletePurchaseTask(&other));
  EXPECT_FALSE(store_->CheckAndCompletePurchaseTask(nullptr));
}

// An empty id is refused. A known id reports true even when its task has already ended, because
// finish sources are kept, unlike purchase sources.
TEST_F(StoreCommonTest, FinishTasksAndExceptions) {
  auto source = store_->CreateOrGetFinishTaskForId("token");
  EXPECT_FALSE(store_->CheckAndSetFinishTaskResult(std::string(), core::Result<>::Success()));
  EXPECT_TRUE(store_->CheckAndSetFinishTaskResult(std::string("token"), core::Result<>::Success()));
  EXPECT_TRUE(source.Task().Result().IsSuccessful());
  EXPECT_TRUE(store_->CheckAndSetFinishTaskResult(std::string("token"), core::Result<>::Success()));
  // The three calls above log this once between them.
  EXPECT_EQ(CountLogs("CheckAndSetFinishTaskResult: completion source was null"), 1u);

  auto failing = store_->CreateOrGetFinishTaskForId("t2");
  // The exception becomes a failed result rather than a faulted task, so reading Result() does not
  // throw. The {0} in the message takes the failure string, which begins with the store's prefix,
  // "simulation_".
  store_->FinalizeTaskWithException(failing, std::make_exception_ptr(core::Exception("native crash")),
                                    "Finish failed code={0}", store_->FinishPurchaseFailureString());
  const auto result = failing.Task().Result();
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorInfo()->Message(), "native crash");
  EXPECT_EQ(CountLogs("Finish failed code=simulation_finish_purchase_failure"), 1u);
  // The ended source stays; completing it again does no harm.
  EXPECT_TRUE(store_->CheckAndSetFinishTaskResult(std::string("t2"), core::Result<>::Success()));
  // The first result stands: the later success is accepted by the call but does not replace the
  // failure.
  EXPECT_FALSE(failing.Task().Result().IsSuccessful());
}

// A lookup first honours an existing association, then takes the newest unassociated request of
// the same product and ties it to the transaction. The lookups below change the repository, so
// their order matters.
TEST_F(StoreCommonTest, FindPassthroughDataPicksTheNewestUnassociatedRequest) {
  const auto meta = std::make_shared<const JsonObject>();
  repository_->Add(PassthroughData("old", "pa", core::MakeDateTime(2024, 1, 1), meta, nullptr));
  repository_->Add(PassthroughData("new", "pa", core::MakeDateTime(2024, 1, 3), meta, nullptr));
  repository_->Add(PassthroughData("taken", "pa", core::MakeDateTime(2024, 1, 5), meta, nullptr));
  // The newest of all, but for another product, so no lookup for "pa" may return it.
  repository_->Add(PassthroughData("other", "pb", core::MakeDateTime(2024, 1, 9), meta, nullptr));
  repository_->Associate("taken", "t-0");

  EXPECT_EQ(store_->FindPassthroughData(std::string("t-0"), "pa")->PurchaseRequestId, "taken");
  // An empty transaction id still finds the newest free request, "new", but must not claim it; the
  // next line checks that nothing was stored under "".
  EXPECT_EQ(store_->FindPassthroughData(std::string(), "pa")->PurchaseRequestId, "new");
  EXPECT_FALSE(repository_->FindByTransactionId("").has_value());
  EXPECT_EQ(store_->FindPassthroughData(std::string("t-1"), "pa")->PurchaseRequestId, "new");
  EXPECT_EQ(repository_->FindByTransactionId("t-1")->PurchaseRequestId, "new");
  // "new" now belongs to t-1, so t-2 gets "old". After that no free request for "pa" is left and
  // t-3 finds nothing.
  EXPECT_EQ(store_->FindPassthroughData(std::string("t-2"), "pa")->PurchaseRequestId, "old");
  EXPECT_FALSE(store_->FindPassthroughData(std::string("t-3"), "pa").has_value());
}

// Level 3 is logged as a warning and level 1 as debug. A missing tag becomes "UndefinedTag" and a
// missing message is left out. A logCode of 0 is treated as if the key were absent, and level 5 or
// data that is not an object gives a warning instead of the record.
TEST_F(StoreCommonTest, NativeLogRecords) {
  const struct {
    std::string data;
    std::string expected;
    LogLevel level;
  } cases[] = {
      {R"({"logCode":7,"logMessage":"billing down","logTag":"GP","logLevel":3})",
       "OnNativeLogCallback:: GP:  ResponseCode=7 NativeMessage=billing down", LogLevel::Warn},
      {R"({"logCode":8,"logLevel":1})", "OnNativeLogCallback:: UndefinedTag:  ResponseCode=8",
       LogLevel::Debug},
      {R"({"logCode":0,"logLevel":1})", "does not contain required key logCode", LogLevel::Warn},
      {R"({"logCode":9,"logLevel":5})", "OnNativeLogCallback:: invalid log level 5", LogLevel::Warn},
      {R"(["x"])", "OnNativeLogCallback:: invalid callbackResult=", LogLevel::Warn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // Logs are cleared per row so that the count of one belongs to this record alone.
    capture_->Clear();
    store_->OnNativeLogCallback(core::PluginCallbackResult("1", c.data, nullptr));
    EXPECT_EQ(CountLogs(c.level, c.expected), 1u);
  }
}

// The data has b=2 and the error has b=3: the merge keeps 2 and logs the clash, while a and c are
// simply joined. A null result gives no dictionary, not an empty one.
TEST_F(StoreCommonTest, MergedDataKeepsDataValuesOnEqualKeys) {
  const core::PluginCallbackResult result("1", R"({"a":1,"b":2})", R"({"b":3,"c":4})");
  EXPECT_EQ(StoreCommon::GetMergedDataErrorDictionary(&result), (JsonObject{{"a", 1}, {"b", 2}, {"c", 4}}));
  EXPECT_EQ(CountLogs(LogLevel::Error, "GetMergedDataErrorDictionary founds equal key: b"), 1u);
  EXPECT_FALSE(StoreCommon::GetMergedDataErrorDictionary(nullptr).has_value());
  EXPECT_TRUE(StoreCommon::FetchProductResultToProductsList(
                  JsonObject{{"p", core::JsonValue::List{JsonObject()}}}, "p")
                  .IsSuccessful());
  // One element that is not an object makes the whole conversion fail.
  EXPECT_FALSE(StoreCommon::FetchProductResultToProductsList(JsonObject{{"p", core::JsonValue::List{1}}}, "p")
                   .IsSuccessful());
}

TEST_F(StoreCommonTest, AFullCallbackBridgeRefusesTheStoreAndKeepsNoneOfItsCallbacks) {
  auto& bridge = core::PluginCallbackBridge::Instance();
  // Registers empty callbacks until the bridge refuses, collecting their ids for later removal,
  // and returns how many fitted.
  auto fill = [&bridge](std::vector<std::string>& ids) {
    int added = 0;
    while (auto id = bridge.RegisterPluginCallback([](const core::PluginCallbackResult&) {}, true)) {
      ids.push_back(*id);
      ++added;
    }
    return added;
  };
  std::vector<std::string> fillers;
  fill(fillers);
  // Relies on the bridge having taken at least three callbacks, since back() on an empty vector is
  // undefined.
  for (int i = 0; i < 3; ++i) {  // room for three of the store's seven
    bridge.UnregisterCallback(fillers.back());
    fillers.pop_back();
  }
  EXPECT_EQ(store_->GetCallbacksInString(), std::nullopt);
  EXPECT_EQ(CountLogs(LogLevel::Error, "the plugin callback bridge is full"), 1u);
  // If the store had kept any of its partial registrations, fewer than three new callbacks would
  // fit.
  EXPECT_EQ(fill(fillers), 3) << "the three callbacks that fitted were given back";
  // Emptying the bridge lets the same store try again: the refusal is not remembered, and the
  // seven ids come back joined by six separators.
  for (const auto& id : fillers) bridge.UnregisterCallback(id);
  const auto ids = store_->GetCallbacksInString();
  ASSERT_TRUE(ids.has_value());
  EXPECT_EQ(std::count(ids->begin(), ids->end(), '|'), 6);
}

// Asking twice gives the same string, so the callbacks are registered once and their ids kept.
TEST_F(StoreCommonTest, CallbacksRegisterOnceAndReachTheStore) {
  const std::string ids = store_->GetCallbacksInString().value_or("");
  EXPECT_EQ(store_->GetCallbacksInString(), ids);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), '|'), 6);
  std::string rest = ids;  // the third id is the purchase callback's
  // Cuts the first id and its separator twice: "x|y|z|..." becomes "z|...", and the next line
  // takes the text up to the following '|'.
  for (int i = 0; i < 2; ++i) rest = rest.substr(rest.find('|') + 1);
  const std::string purchaseId = rest.substr(0, rest.find('|'));
  core::PluginCallbackBridge::Instance().InvokeCallback(R"({"callbackId":")" + purchaseId +
                                                        R"(","data":"ok"})");
  ASSERT_EQ(store_->callbacks.size(), 1u);
  EXPECT_EQ(store_->callbacks[0].rfind("purchase:", 0), 0u);
  // Dispose unregisters the callbacks, so the same id no longer reaches the store and the count
  // stays at one.
  store_->Dispose();
  core::PluginCallbackBridge::Instance().InvokeCallback(R"({"callbackId":")" + purchaseId +
                                                        R"(","data":"ok"})");
  EXPECT_EQ(store_->callbacks.size(), 1u);
}

// The purchaser has a web locale, but this store passes none to the service. GetVStoreData is not
// overridden by TestStore, so it gives StoreCommon's failed result.
TEST_F(StoreCommonTest, MobileStoresAnnouncePurchasesWithoutWebLocale) {
  purchaser_->SetWebLocale("fr_FR");
  // Only what reached the service is checked here, not the purchase's task.
  (void)store_->InitializePurchase(std::make_shared<const PurchaseRequest>(Text("pa")));
  ASSERT_EQ(service_->initialized.size(), 1u);
  EXPECT_EQ(service_->initialized[0].first, std::nullopt);
  EXPECT_EQ(store_->GetVStoreData().Result().ErrorInfo()->Message(),
            "Varlo Store is currently only supported by Google Play, Amazon, and Apple.");
}

}  // namespace
}  // namespace kavrik::payments
